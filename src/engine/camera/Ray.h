#pragma once

#include <glm/glm.hpp>

namespace engine {

// A half-line: origin plus a unit direction (what Camera::ScreenPointToRay returns).
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};

  Ray() = default;
  Ray(const glm::vec3& from, const glm::vec3& dir) : origin(from) {
    float len = glm::length(dir);
    direction = len > 0.0f ? dir / len : glm::vec3(0.0f, 0.0f, 1.0f);
  }
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
