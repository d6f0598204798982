#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/AssetRef.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Model.h"
#include "engine/math/Color.h"

namespace game {

struct MappingMeshItemDropWithId;

// The model of a drop, a backpack block or a carried currency: the first mesh filter and renderer
// at or below an object, tinted through a property block under "_Color" (never a material copy).
class TintedModel {
 public:
  // Finds the parts, inactive children included.
  void Find(const engine::GameObject* root);
  bool found() const { return _renderer.Get() != nullptr; }

  void SetModel(const engine::AssetRef<engine::Model>& model);
  void SetColor(const engine::Color& color);
  // The record's model (when it has one) and colour; does nothing for nullptr.
  void Apply(const MappingMeshItemDropWithId* look);

  engine::MeshFilter* meshFilter() const { return _filter.Get(); }
  engine::MeshRenderer* meshRenderer() const { return _renderer.Get(); }

 private:
  engine::Ref<engine::MeshFilter> _filter;
  engine::Ref<engine::MeshRenderer> _renderer;
  engine::MaterialPropertyBlock _block;
};

}  // namespace game
