#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/Reflection.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/math/Color.h"

namespace engine {

struct ModelPart;

// Draws the object's MeshFilter with a material; data only, the renderer reads it. A disabled
// renderer (or one on an inactive object) is not drawn.
//
// Colour: a property block's "_Color" overrides the colour of the whole renderer (every part of
// a model). Without one, a mesh is drawn in material.baseColor and a model's parts in their own
// colours tinted by material.baseColor. ColorFor() gives the result.
class MeshRenderer : public Behaviour {
 public:
  ENGINE_COMPONENT(MeshRenderer, Behaviour)
  static void Reflect(TypeBuilder<MeshRenderer>& t) {
    t.Field("material", &MeshRenderer::material)
        .Field("castShadows", &MeshRenderer::castShadows)
        .Field("receiveShadows", &MeshRenderer::receiveShadows);
  }

  // ---- authored fields
  Material material;
  bool castShadows = true;
  bool receiveShadows = true;

  // Copies the block in (later changes to the caller's block do nothing until set again).
  void SetPropertyBlock(const MaterialPropertyBlock& block) { _block = block; }
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = _block; }
  bool HasPropertyBlock() const { return !_block.isEmpty(); }

  // The colour to draw a mesh with, or a model part with (pass the part).
  Color ColorFor(const ModelPart* part = nullptr) const;

 private:
  MaterialPropertyBlock _block;
};

}  // namespace engine
