#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Color.h"
#include "render/RenderSettings.h"

namespace engine {
class Mesh;
}

namespace render {

// Colours travel as linear 0..1 vectors.
inline glm::vec4 ToVec4(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

// One frame's drawing, as plain data: what DrawListBuilder makes from the engine's state and
// GlRenderer executes. Passes run in this order: sky, opaque meshes, water, blob shadows,
// transparent meshes, world sprites/particles/trails, then the UI batches.

// One copy of a mesh: where (model matrix) and in what colour (linear 0..1, alpha used only by
// transparent instances).
struct MeshInstance {
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};
};

// Every instance of one mesh: one instanced draw call.
struct MeshBatch {
  std::shared_ptr<const engine::Mesh> mesh;
  std::vector<MeshInstance> instances;
};

// What a vertex of the textured passes samples (the shaders branch on it).
enum class VertexMode : int {
  Solid = 0,   // the vertex colour
  Sprite = 1,  // the UI atlas × colour
  Glyph = 2,   // the glyph atlas's coverage × colour
  Disc = 3,    // a soft round dot over the quad's uv (particles)
  Blob = 4,    // a soft shadow blob over the quad's uv
};

// Vertices of sprites, particles, trails and blob shadows, in world space.
struct WorldVertex {
  glm::vec3 position{0.0f};
  glm::vec2 uv{0.0f};
  glm::vec4 color{1.0f};
  float mode = 0.0f;  // a VertexMode
};

// Vertices of the UI, in the space of their batch's root canvas.
struct UiVertex {
  glm::vec2 position{0.0f};
  glm::vec2 uv{0.0f};
  glm::vec4 color{1.0f};
  float mode = 0.0f;  // a VertexMode
};

// A pixel rectangle of the target, from the bottom-left corner.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelRect& a, const PixelRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
};

// A run of UI triangles drawn with one call: one root canvas (one matrix) and one clip state.
struct UiBatch {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  glm::mat4 canvasToClip{1.0f};
  bool scissor = false;
  PixelRect scissorRect;
  const void* canvas = nullptr;  // the root canvas, for identification only (never dereferenced)
};

struct DrawList {
  int width = 1;  // target size in pixels
  int height = 1;
  double time = 0.0;  // game time, for the water
  RenderSettings settings;

  bool hasCamera = false;
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::mat4 viewProjection{1.0f};
  glm::vec3 cameraPosition{0.0f};
  glm::vec3 cameraForward{0.0f, 0.0f, 1.0f};
  glm::vec3 clearColor{0.5f};  // behind everything where the sky does not cover (no camera)

  std::vector<MeshBatch> opaque;       // by mesh, in the order meshes were first met
  std::vector<MeshBatch> transparent;  // one instance each, farthest first
  std::vector<WorldVertex> shadowVertices;
  std::vector<uint32_t> shadowIndices;
  std::vector<WorldVertex> worldVertices;  // sprites, particles, trails, back to front
  std::vector<uint32_t> worldIndices;
  std::vector<UiVertex> uiVertices;
  std::vector<uint32_t> uiIndices;
  std::vector<UiBatch> uiBatches;

  // What was skipped: renderers outside the view, and UI items with nothing to draw.
  int culled = 0;

  void Clear();
  size_t OpaqueInstanceCount() const;
  // Draw calls the GL backend makes for this list (sky and water included).
  int DrawCallCount() const;
};

}  // namespace render
