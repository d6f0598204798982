#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "render/CameraView.h"
#include "render/DrawList.h"

namespace engine {
class ParticleEffect;
class SpriteAtlas;
class SpriteRenderer;
class TrailRenderer;
class Transform;
}  // namespace engine

namespace render {

// The world's sprites, particle effects and trails: each becomes an item of quads or a ribbon,
// and Finish writes them into the draw list's world vertices by sorting order, then back to front.
class WorldItems {
 public:
  void Begin();
  // A sprite on `transform`'s object: a billboard, or in the object's plane. Culled sprites count
  // in out.culled.
  void AddSprite(const engine::SpriteRenderer& sprite, const engine::Transform& transform,
                 const engine::SpriteAtlas& atlas, const CameraView& view, DrawList& out);
  // Camera-facing discs, back to front within the effect, whiter at birth, fading out over the
  // last 40 % of their life.
  void AddParticles(const engine::ParticleEffect& effect, const glm::vec3& where, const CameraView& view);
  // A camera-facing ribbon from the oldest point still alive at `now` to `head` (the object),
  // thin and clear at the old end.
  void AddTrail(const engine::TrailRenderer& trail, const glm::vec3& head, double now,
                const CameraView& view);
  void Finish(DrawList& out);

 private:
  struct Item {
    int sortingOrder = 0;
    float depth = 0.0f;
    uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
  };

  void BeginItem(int sortingOrder, float depth);
  void EndItem();
  void AddQuad(const glm::vec3& centre, const glm::vec2& halfSize, const glm::vec3& right,
               const glm::vec3& up, const glm::vec2& uvMin, const glm::vec2& uvMax, const glm::vec4& color,
               VertexMode mode);

  std::vector<Item> _items;
  std::vector<WorldVertex> _vertices;
  std::vector<uint32_t> _indices;
  // Scratch, kept to save allocations.
  std::vector<std::pair<float, size_t>> _order;
  std::vector<glm::vec3> _points;
};

}  // namespace render
