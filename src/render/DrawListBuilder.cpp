/*
 * Turns the world's current state into one frame's draw list. Build resets the list, copies the
 * camera into both the list and _view, walks the scene once, and adds the UI last. During the
 * walk, meshes, shadows and world items gather in their own collectors, which write out the rest
 * of their results when the walk ends. The collectors and _renderers are members reused between
 * frames, so each is reset before it is filled.
 */
#include "render/DrawListBuilder.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiWorld.h"

namespace render {

void DrawListBuilder::Build(engine::World& world, int width, int height, DrawList& out) {
  out.Clear();
  out.width = std::max(1, width);
  out.height = std::max(1, height);
  out.settings = settings;
  out.time = world.time().time;
  const engine::Camera* camera = engine::Camera::main();
  // A main camera belonging to another world is ignored; the scene is then left out, but the UI is
  // still built.
  if (camera && camera->world() == &world) {
    SetCamera(*camera, out);
    BuildScene(world, *camera, out);
  }
  if (engine::UiWorld* ui = world.Service<engine::UiWorld>())
    _ui.Build(*ui, out.width, out.height, _glyphs, out);
}

void DrawListBuilder::SetCamera(const engine::Camera& camera, DrawList& out) {
  out.hasCamera = true;
  out.view = camera.worldToCameraMatrix();
  out.projection = camera.projectionMatrix();
  out.viewProjection = out.projection * out.view;
  const engine::Transform* t = camera.transform();
  out.cameraPosition = t->position();
  out.cameraForward = t->forward();
  const engine::Color bg = camera.backgroundColor;
  out.clearColor = {bg.r, bg.g, bg.b};
  _view.position = out.cameraPosition;
  _view.forward = out.cameraForward;
  _view.right = t->right();
  _view.up = t->up();
  // Needs viewProjection from above, and must precede BuildScene, which culls against _view.
  _view.SetFrustum(out.viewProjection);
}

void DrawListBuilder::BuildScene(engine::World& world, const engine::Camera& camera, DrawList& out) {
  _meshes.Begin();
  _shadows.Begin();
  _worldItems.Begin();
  const uint32_t mask = static_cast<uint32_t>(camera.cullingMask);
  const engine::SpriteAtlas& atlas = engine::SpriteAtlas::Default();
  const double now = world.time().time;
  world.VisitSceneObjects(false, [&](engine::GameObject* go) {
    // Each layer is one bit of the mask: layer 3 is drawn when bit 3, value 8, is set.
    if (((mask >> static_cast<uint32_t>(go->layer())) & 1u) != 0) VisitObject(*go, atlas, now, out);
    return false;
  });
  _meshes.Finish(_view, out);
  // Only valid after the walk, when every caster and receiver is known.
  _shadows.Build(settings, _view, out);
  _worldItems.Finish(out);
}

void DrawListBuilder::VisitObject(const engine::GameObject& go, const engine::SpriteAtlas& atlas, double now,
                                  DrawList& out) {
  const engine::MeshFilter* filter = nullptr;
  _renderers.clear();
  for (const auto& owned : go.components()) {
    const engine::Component& c = *owned;
    if (c.IsDestroyed()) continue;
    // The kind decides the static_cast below, so each kind must match the component's real class.
    switch (_kinds.Of(c)) {
      case RenderableKind::None: break;
      case RenderableKind::MeshFilter:
        // The first filter that is not destroyed wins; later ones are ignored.
        if (!filter) filter = static_cast<const engine::MeshFilter*>(&c);
        break;
      case RenderableKind::MeshRenderer:
        if (c.isActiveAndEnabled()) _renderers.push_back(static_cast<const engine::MeshRenderer*>(&c));
        break;
      case RenderableKind::Sprite:
        if (c.isActiveAndEnabled())
          _worldItems.AddSprite(static_cast<const engine::SpriteRenderer&>(c), *go.transform(), atlas, _view,
                                out);
        break;
      case RenderableKind::Particles:
        if (c.isActiveAndEnabled())
          _worldItems.AddParticles(static_cast<const engine::ParticleEffect&>(c), go.transform()->position(),
                                   _view);
        break;
      case RenderableKind::Trail:
        if (c.isActiveAndEnabled())
          _worldItems.AddTrail(static_cast<const engine::TrailRenderer&>(c), go.transform()->position(), now,
                               _view);
        break;
    }
  }
  // Meshes wait until all components are seen, because a renderer may come before its filter in
  // the list.
  if (!filter || _renderers.empty()) return;
  const glm::mat4& toWorld = go.transform()->localToWorldMatrix();
  for (const engine::MeshRenderer* renderer : _renderers) {
    const WorldBox box = _meshes.Add(*filter, *renderer, toWorld, _view, out);
    // The box computed for the mesh is reused here; the shadow collector drops it if it is not
    // valid.
    _shadows.Add(box, renderer->castShadows, renderer->receiveShadows, settings);
  }
}

}  // namespace render
