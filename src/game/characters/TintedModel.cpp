/*
 * Finds the mesh parts under an object once, then changes their model and colour through the
 * stored references. Until Find has succeeded, the setters leave the object unchanged.
 */
#include "game/characters/TintedModel.h"

#include "game/characters/ItemDropMeshData.h"
#include "game/foundation/ShaderPropertyCached.h"

namespace game {

void TintedModel::Find(const engine::GameObject* root) {
  if (!root) return;
  _filter = root->GetComponentInChildren<engine::MeshFilter>(true);
  _renderer = root->GetComponentInChildren<engine::MeshRenderer>(true);
}

void TintedModel::SetModel(const engine::AssetRef<engine::Model>& model) {
  if (engine::MeshFilter* filter = _filter.Get()) filter->SetModel(model);
}

void TintedModel::SetColor(const engine::Color& color) {
  engine::MeshRenderer* renderer = _renderer.Get();
  if (!renderer) return;
  // An id of 0 is taken as not looked up yet, so the lookup runs before its first use here.
  if (ShaderPropertyCached::colorProperty == 0) ShaderPropertyCached::GetHashIdProperty();
  _block.SetColor(ShaderPropertyCached::colorProperty, color);
  renderer->SetPropertyBlock(_block);
}

void TintedModel::Apply(const MappingMeshItemDropWithId* look) {
  if (!look) return;
  // A record without a mesh keeps the current model but still changes the colour.
  if (look->mesh) SetModel(look->mesh);
  SetColor(look->baseColor);
}

}  // namespace game
