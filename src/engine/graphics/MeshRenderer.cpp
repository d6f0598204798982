/*
 * Settles the colour a renderer draws with, from its property block, the part and the material.
 */
#include "engine/graphics/MeshRenderer.h"

#include "engine/graphics/Model.h"
#include "engine/graphics/Shader.h"

namespace engine {

Color MeshRenderer::ColorFor(const ModelPart* part) const {
  // Looked up on the first call and then shared by all renderers.
  static const int kColor = Shader::PropertyToID("_Color");
  if (_block.HasColor(kColor)) return _block.GetColor(kColor);
  return part ? part->color * material.baseColor : material.baseColor;
}

}  // namespace engine
