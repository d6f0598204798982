/*
 * Maps a component to its renderable kind, running the chain of casts once per dynamic type and
 * answering from a map after that.
 */
#include "render/RenderableKinds.h"

#include "engine/core/Component.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/TrailRenderer.h"

namespace render {

namespace {

// The first match wins; a class matching none of the casts is None.
RenderableKind Classify(const engine::Component& c) {
  if (dynamic_cast<const engine::MeshRenderer*>(&c)) return RenderableKind::MeshRenderer;
  if (dynamic_cast<const engine::MeshFilter*>(&c)) return RenderableKind::MeshFilter;
  if (dynamic_cast<const engine::SpriteRenderer*>(&c)) return RenderableKind::Sprite;
  if (dynamic_cast<const engine::ParticleEffect*>(&c)) return RenderableKind::Particles;
  if (dynamic_cast<const engine::TrailRenderer*>(&c)) return RenderableKind::Trail;
  return RenderableKind::None;
}

}  // namespace

RenderableKind RenderableKinds::Of(const engine::Component& component) {
  // Through a reference to a polymorphic class, typeid gives the object's real class, not
  // Component.
  const std::type_info* type = &typeid(component);
  const auto found = _kinds.find(type);
  if (found != _kinds.end()) return found->second;
  const RenderableKind kind = Classify(component);
  // None is stored too, so components that draw nothing also skip the casts next time.
  _kinds.emplace(type, kind);
  return kind;
}

}  // namespace render
