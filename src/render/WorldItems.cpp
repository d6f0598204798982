/*
 * Gathers the geometry of sprites, particle effects and trails in shared arrays, then copies it
 * out in drawing order. Each Add method opens an item with BeginItem, appends vertices and
 * indices, and closes it with EndItem, which works out the item's range from how far the arrays
 * have grown. Items therefore cannot nest or overlap. Finish sorts the ranges rather than the
 * vertices and rebases the indices as it copies. Begin has to come before a new batch, because
 * Finish leaves the arrays filled.
 */
#include "render/WorldItems.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/ui/SpriteAtlas.h"

namespace render {

// Clearing a vector keeps its capacity, so an instance that is reused soon stops allocating.
void WorldItems::Begin() {
  _items.clear();
  _vertices.clear();
  _indices.clear();
}

void WorldItems::BeginItem(int sortingOrder, float depth) {
  Item item;
  item.sortingOrder = sortingOrder;
  item.depth = depth;
  item.firstVertex = static_cast<uint32_t>(_vertices.size());
  item.firstIndex = static_cast<uint32_t>(_indices.size());
  _items.push_back(item);
}

// Counts are the growth since BeginItem, so everything pushed in between belongs to this item. One
// without indices is removed again, which is why callers may skip all their quads and still call
// EndItem.
void WorldItems::EndItem() {
  Item& item = _items.back();
  item.vertexCount = static_cast<uint32_t>(_vertices.size()) - item.firstVertex;
  item.indexCount = static_cast<uint32_t>(_indices.size()) - item.firstIndex;
  if (item.indexCount == 0) _items.pop_back();
}

void WorldItems::AddQuad(const glm::vec3& centre, const glm::vec2& halfSize, const glm::vec3& right,
                         const glm::vec3& up, const glm::vec2& uvMin, const glm::vec2& uvMax,
                         const glm::vec4& color, VertexMode mode) {
  // Indices are absolute positions in _vertices while collecting; Finish turns them into positions
  // in the draw list.
  const uint32_t base = static_cast<uint32_t>(_vertices.size());
  const float m = static_cast<float>(mode);
  const glm::vec3 r = right * halfSize.x, u = up * halfSize.y;
  // The corners go round from lower left to upper left, upper right and lower right. The two
  // triangles, 0-1-2 and 0-2-3, share the diagonal from the first corner to the third.
  _vertices.push_back({centre - r - u, {uvMin.x, uvMin.y}, color, m});
  _vertices.push_back({centre - r + u, {uvMin.x, uvMax.y}, color, m});
  _vertices.push_back({centre + r + u, {uvMax.x, uvMax.y}, color, m});
  _vertices.push_back({centre + r - u, {uvMax.x, uvMin.y}, color, m});
  _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void WorldItems::AddSprite(const engine::SpriteRenderer& sr, const engine::Transform& t,
                           const engine::SpriteAtlas& atlas, const CameraView& view, DrawList& out) {
  const glm::vec3 scale = t.lossyScale();
  // The sign of the scale is dropped, so a negative scale does not mirror the picture; flipX and
  // flipY do that. A size of 2 at scale -3 gives a half size of 3.
  const glm::vec2 half = sr.size * glm::vec2(std::fabs(scale.x), std::fabs(scale.y)) * 0.5f;
  glm::vec3 right = view.right, up = view.up;
  if (!sr.billboard) {
    right = t.right();
    up = t.up();
  }
  // A sprite with no name, or with a name the atlas does not have, keeps these zero coordinates
  // and is drawn as a solid rectangle in its colour.
  glm::vec2 uvMin(0.0f), uvMax(0.0f);
  VertexMode mode = VertexMode::Solid;
  if (const engine::Sprite* s = sr.sprite.empty() ? nullptr : atlas.Find(sr.sprite)) {
    // At least 1, so an atlas without a size cannot cause a division by zero.
    const float w = static_cast<float>(std::max(1, atlas.width()));
    const float h = static_cast<float>(std::max(1, atlas.height()));
    // Rows in the atlas count downwards while v goes up the quad, so the lower edge takes the
    // larger value. In an atlas 100 high, a rect at y 20 with height 30 gives 0.5 at the bottom
    // and 0.2 at the top.
    uvMin = {s->rect.x / w, (s->rect.y + s->rect.height) / h};
    uvMax = {(s->rect.x + s->rect.width) / w, s->rect.y / h};
    mode = VertexMode::Sprite;
  }
  if (sr.flipX) std::swap(uvMin.x, uvMax.x);
  if (sr.flipY) std::swap(uvMin.y, uvMax.y);
  const glm::vec3 centre = t.position();
  // The half diagonal is the radius of a circle round all four corners, whichever way the quad is
  // turned: halves of 3 and 4 give 5. The test comes before BeginItem, so a culled sprite leaves
  // no item open.
  if (!view.Visible(centre, glm::length(half))) {
    ++out.culled;
    return;
  }
  BeginItem(sr.sortingOrder, view.Depth(centre));
  AddQuad(centre, half, right, up, uvMin, uvMax, ToVec4(sr.color), mode);
  EndItem();
}

void WorldItems::AddParticles(const engine::ParticleEffect& effect, const glm::vec3& where,
                              const CameraView& view) {
  const auto& particles = effect.particles();
  if (particles.empty()) return;
  // The effect sorts against other items as a whole, by the depth of `where`, with sorting order
  // 0.
  BeginItem(0, view.Depth(where));
  _order.clear();
  for (size_t i = 0; i < particles.size(); ++i) _order.emplace_back(view.Depth(particles[i].position), i);
  // Only pairs of depth and index are sorted, so the effect's own particle list stays as it is.
  std::sort(_order.begin(), _order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& entry : _order) {
    const engine::Particle& p = particles[entry.second];
    // A lifetime of zero or less counts as fully aged, which also avoids the division.
    const float life = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    glm::vec4 color = ToVec4(p.color);
    // Hot at birth (a quarter whiter), fading out over the last 40 % of the life.
    const float glow = std::max(0.0f, 1.0f - life * 4.0f) * 0.25f;
    // The glow falls in a straight line from 0.25 at birth to 0 at a quarter of the life, and is
    // 0.125 halfway there. Only the colour is mixed; alpha is left for the fade.
    color = glm::vec4(glm::mix(glm::vec3(color), glm::vec3(1.0f), glow), color.a);
    // At life 0.8 half of the alpha is left.
    color.a *= life < 0.6f ? 1.0f : 1.0f - (life - 0.6f) / 0.4f;
    if (color.a <= 0.0f || p.size <= 0.0f) continue;
    AddQuad(p.position, glm::vec2(p.size * 0.5f), view.right, view.up, {0, 0}, {1, 1}, color,
            VertexMode::Disc);
  }
  EndItem();
}

void WorldItems::AddTrail(const engine::TrailRenderer& trail, const glm::vec3& head, double now,
                          const CameraView& view) {
  if (trail.points().empty() || trail.width <= 0.0f) return;
  std::vector<glm::vec3>& pts = _points;
  pts.clear();
  for (const engine::TrailPoint& p : trail.points())
    if (now - p.time <= static_cast<double>(trail.time)) pts.push_back(p.position);
  // The head is added unless the newest point already lies on it, as a segment of no length would
  // have no direction.
  if (pts.empty() || glm::distance(pts.back(), head) > 1e-4f) pts.push_back(head);
  // A ribbon needs two points; this also keeps `n` at 1 or more for the division below.
  if (pts.size() < 2) return;
  BeginItem(0, view.Depth(head));
  const glm::vec4 color = ToVec4(trail.color);
  const uint32_t base = static_cast<uint32_t>(_vertices.size());
  const float n = static_cast<float>(pts.size() - 1);
  for (size_t i = 0; i < pts.size(); ++i) {
    // The direction runs from the previous point to the next one, which smooths the corners; the
    // two ends use their only neighbour.
    const glm::vec3 tangent = pts[std::min(i + 1, pts.size() - 1)] - pts[i == 0 ? 0 : i - 1];
    glm::vec3 side = glm::cross(tangent, view.position - pts[i]);
    const float len = glm::length(side);
    // When the trail runs straight at the camera the cross product is almost zero and cannot be
    // normalised, so the camera's right stands in.
    side = len > 1e-6f ? side / len : view.right;
    const float along = static_cast<float>(i) / n;  // 0 at the oldest point, 1 at the object
    // The old end has a quarter of the width and the head all of it: a width of 2 gives half
    // widths from 0.25 to 1.
    const float halfWidth = trail.width * 0.5f * (0.25f + 0.75f * along);
    glm::vec4 c = color;
    c.a *= along;
    _vertices.push_back({pts[i] - side * halfWidth, {0.0f, along}, c, 0.0f});
    _vertices.push_back({pts[i] + side * halfWidth, {1.0f, along}, c, 0.0f});
  }
  // Each point has two vertices, so segment i uses the four from 2i on. Three points make 6
  // vertices and 12 indices.
  for (uint32_t i = 0; i + 1 < static_cast<uint32_t>(pts.size()); ++i) {
    const uint32_t a = base + 2 * i;
    _indices.insert(_indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
  EndItem();
}

// Appends to `out` without clearing it. The sort is stable, so items equal in order and depth keep
// the order in which they were added.
void WorldItems::Finish(DrawList& out) {
  // By sorting order, then back to front.
  std::stable_sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.depth > b.depth;
  });
  out.worldVertices.reserve(_vertices.size());
  out.worldIndices.reserve(_indices.size());
  for (const Item& item : _items) {
    const uint32_t base = static_cast<uint32_t>(out.worldVertices.size());
    out.worldVertices.insert(out.worldVertices.end(), _vertices.begin() + item.firstVertex,
                             _vertices.begin() + item.firstVertex + item.vertexCount);
    // Moves each index from the item's old start to its new one: index 10 of an item that began at
    // vertex 8 and now begins at 4 becomes 6.
    for (uint32_t k = 0; k < item.indexCount; ++k)
      out.worldIndices.push_back(_indices[item.firstIndex + k] - item.firstVertex + base);
  }
}

}  // namespace render
