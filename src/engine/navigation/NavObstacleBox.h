#pragma once

#include <cmath>

#include <glm/glm.hpp>

namespace engine {

// A box that blocks walking, in world space: its footprint on the XZ plane (centre, full size
// along its own X and Z axes, rotation about +Y). Obstacles block at every height.
struct NavObstacleBox {
  glm::vec2 center{0.0f};
  glm::vec2 size{1.0f};
  float yawDegrees = 0.0f;

  static NavObstacleBox Make(const glm::vec3& center, const glm::vec2& size, float yawDegrees = 0.0f) {
    return NavObstacleBox{glm::vec2(center.x, center.z), size, yawDegrees};
  }

  // False for non-finite numbers and negative sizes.
  bool IsValid() const {
    const float limit = 1.0e6f;
    for (float v : {center.x, center.y, size.x, size.y, yawDegrees})
      if (!std::isfinite(v) || std::fabs(v) > limit) return false;
    return size.x >= 0.0f && size.y >= 0.0f;
  }

  friend bool operator==(const NavObstacleBox& a, const NavObstacleBox& b) {
    return a.center == b.center && a.size == b.size && a.yawDegrees == b.yawDegrees;
  }
  friend bool operator!=(const NavObstacleBox& a, const NavObstacleBox& b) { return !(a == b); }
};

}  // namespace engine
