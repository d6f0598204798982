#pragma once

#include <vector>

#include "render/BlobShadows.h"
#include "render/CameraView.h"
#include "render/DrawList.h"
#include "render/GlyphAtlas.h"
#include "render/MeshBatcher.h"
#include "render/RenderSettings.h"
#include "render/RenderableKinds.h"
#include "render/UiBatcher.h"
#include "render/WorldItems.h"

namespace engine {
class Camera;
class GameObject;
class MeshFilter;
class MeshRenderer;
class SpriteAtlas;
class World;
}  // namespace engine

namespace render {

// The pure-CPU half of the renderer: reads the engine's state and writes the frame's DrawList.
// It never changes game state (the UI world lays out changed canvases when asked for its draw
// list, as it would before any pointer event). The world must be World::Current() (cameras and the
// UI are looked up through it).
//
// What it draws, from Camera::main() (layers in its culling mask):
//   - every MeshRenderer enabled on an active object with a MeshFilter (any number of them on one
//     object): its primitive or mesh, or every part of its model (MeshBatcher)
//   - a blob shadow under each small shadow caster (BlobShadows, tuned by RenderSettings)
//   - SpriteRenderers, ParticleEffect particles and TrailRenderer ribbons (WorldItems)
//   - the UI: UiWorld::drawList() (UiBatcher)
// The scene is walked once; each component goes to its pass by its class's RenderableKind.
class DrawListBuilder {
 public:
  DrawListBuilder() = default;

  RenderSettings settings;

  // The frame for a target of width × height pixels: the engine's Screen size (cameras and screen
  // canvases measure the screen), which the front end keeps equal to its framebuffer.
  void Build(engine::World& world, int width, int height, DrawList& out);

  GlyphAtlas& glyphAtlas() { return _glyphs; }
  const GlyphAtlas& glyphAtlas() const { return _glyphs; }

 private:
  void SetCamera(const engine::Camera& camera, DrawList& out);
  void BuildScene(engine::World& world, const engine::Camera& camera, DrawList& out);
  void VisitObject(const engine::GameObject& go, const engine::SpriteAtlas& atlas, double now, DrawList& out);

  GlyphAtlas _glyphs;
  CameraView _view;
  RenderableKinds _kinds;
  MeshBatcher _meshes;
  BlobShadows _shadows;
  WorldItems _worldItems;
  UiBatcher _ui;
  std::vector<const engine::MeshRenderer*> _renderers;  // of the object being visited
};

}  // namespace render
