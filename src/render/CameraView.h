#pragma once

#include <glm/glm.hpp>

namespace render {

// What the scene passes need of the camera: where it is, its axes (billboards face them) and its
// view frustum (for culling).
struct CameraView {
  glm::vec3 position{0.0f};
  glm::vec3 forward{0, 0, 1};
  glm::vec3 right{1, 0, 0};
  glm::vec3 up{0, 1, 0};
  glm::vec4 planes[6] = {};  // normalised, inside where dot(normal, p) + w >= 0

  // Frustum planes (Gribb & Hartmann) from the rows of the view-projection matrix.
  void SetFrustum(const glm::mat4& viewProjection) {
    const glm::mat4& m = viewProjection;
    auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    planes[0] = row(3) + row(0);
    planes[1] = row(3) - row(0);
    planes[2] = row(3) + row(1);
    planes[3] = row(3) - row(1);
    planes[4] = row(3) + row(2);
    planes[5] = row(3) - row(2);
    for (glm::vec4& p : planes) {
      const float len = glm::length(glm::vec3(p));
      if (len > 0.0f) p /= len;
    }
  }
  // A sphere at least partly inside the frustum.
  bool Visible(const glm::vec3& centre, float radius) const {
    for (const glm::vec4& p : planes)
      if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
  }
  // Distance in front of the camera, along its forward axis.
  float Depth(const glm::vec3& point) const { return glm::dot(point - position, forward); }
};

// An axis-aligned box in world space, grown from nothing.
struct WorldBox {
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

}  // namespace render
