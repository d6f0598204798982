#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "render/DrawList.h"
#include "render/GlyphAtlas.h"
#include "render/RenderSettings.h"

namespace engine {
class Camera;
class World;
class UiWorld;
}  // namespace engine

namespace render {

// The pure-CPU half of the renderer: reads the engine's state and writes the frame's DrawList.
// It never changes game state (the UI world lays out changed canvases when asked for its draw
// list, as it would before any pointer event). The world must be World::Current() (cameras and the
// UI are looked up through it).
//
// What it draws, from Camera::main() (layers in its culling mask):
//   - every MeshRenderer enabled on an active object with a MeshFilter: its primitive or mesh, or
//     every part of its model, in MeshRenderer::ColorFor; instances of one mesh share a batch;
//     those outside the view are culled; those with alpha below 1 go to the transparent pass
//   - a blob shadow under each small shadow caster (RenderSettings)
//   - SpriteRenderers (billboards or in their object's plane), ParticleEffect particles
//     (camera-facing discs, whiter at birth, fading out over their last 40 % of life), TrailRenderer ribbons
//     (thin and clear at the old end), sorted by sortingOrder, then back to front
//   - the UI: UiWorld::drawList(), ordered by canvas (camera and world canvases first, farther
//     planes first at equal sorting order, then overlays by sorting order), with scissor rects
//     for clipped items, batched by root canvas and clip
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
  struct Box {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    bool valid = false;
    void Add(const glm::vec3& lo, const glm::vec3& hi) {
      if (!valid) {
        min = lo;
        max = hi;
        valid = true;
      } else {
        min = glm::min(min, lo);
        max = glm::max(max, hi);
      }
    }
  };
  struct WorldItem {
    int sortingOrder = 0;
    float depth = 0.0f;
    uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
  };

  void BuildScene(engine::World& world, engine::Camera* camera, DrawList& out);
  void BuildShadows(DrawList& out);
  void BuildUi(engine::World& world, DrawList& out);
  bool BuildUiOnce(engine::UiWorld& ui, DrawList& out);
  void AddMesh(const std::shared_ptr<const engine::Mesh>& mesh, const glm::mat4& model,
               const glm::vec4& color, Box* box, DrawList& out);
  bool Visible(const glm::vec3& centre, float radius) const;
  void AddBillboard(const glm::vec3& centre, const glm::vec2& halfSize, const glm::vec3& right,
                    const glm::vec3& up, const glm::vec2& uvMin, const glm::vec2& uvMax,
                    const glm::vec4& color, VertexMode mode);
  void BeginItem(int sortingOrder, const glm::vec3& where);
  void EndItem();

  GlyphAtlas _glyphs;
  glm::vec4 _frustum[6];
  glm::vec3 _cameraRight{1, 0, 0}, _cameraUp{0, 1, 0}, _cameraPosition{0.0f}, _cameraForward{0, 0, 1};
  int _width = 1, _height = 1;
  // Per-frame scratch, kept to save allocations.
  std::vector<Box> _casters;
  std::vector<Box> _receivers;
  std::vector<const void*> _batchMeshes;
  std::vector<WorldItem> _items;
  std::vector<WorldVertex> _itemVertices;
  std::vector<uint32_t> _itemIndices;
  std::vector<std::pair<float, size_t>> _order;
  std::vector<glm::vec3> _trailPoints;
  struct RootInfo {
    const void* canvas = nullptr;
    glm::mat4 canvasToClip{1.0f};
    float distance = 0.0f;
    bool drawable = true;
  };
  std::vector<RootInfo> _roots;
  std::vector<size_t> _uiOrder;
  std::vector<const RootInfo*> _itemRoots;
  std::vector<MeshBatch> _transparent;
};

}  // namespace render
