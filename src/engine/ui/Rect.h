#pragma once

#include <algorithm>

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned rectangle: x, y of its lower-left corner (y up) and its size.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float left, float bottom, float w, float h) : x(left), y(bottom), width(w), height(h) {}
  static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
    return Rect(xMin, yMin, xMax - xMin, yMax - yMin);
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  // Min edges inclusive, max edges exclusive (neighbouring rectangles never both contain a point).
  bool Contains(const glm::vec2& p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  bool Overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
  // The common part (zero size when they do not overlap).
  Rect Intersect(const Rect& o) const {
    float x0 = std::max(xMin(), o.xMin()), y0 = std::max(yMin(), o.yMin());
    float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
  }

  friend constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
  friend constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }
};

}  // namespace engine
