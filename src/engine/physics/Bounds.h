#pragma once

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box in world space, kept as its two corners.
struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  static Bounds FromCenterExtents(const glm::vec3& center, const glm::vec3& extents) {
    return Bounds{center - extents, center + extents};
  }

  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 extents() const { return (max - min) * 0.5f; }
  glm::vec3 size() const { return max - min; }

  // Touching boxes intersect.
  bool Intersects(const Bounds& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
           o.min.z <= max.z;
  }
  bool Contains(const glm::vec3& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
  }
};

}  // namespace engine
