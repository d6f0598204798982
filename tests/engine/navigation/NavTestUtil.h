#pragma once

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/navigation/NavGrid.h"
#include "engine/navigation/NavObstacleBox.h"
#include "engine/navigation/NavPath.h"

namespace navtest {

constexpr double kFrame = 1.0 / 60.0;

// Distance on XZ from a point to an obstacle's footprint, worked out independently of the grid.
inline float DistanceToBox(const glm::vec3& p, const engine::NavObstacleBox& b) {
  const float yaw = glm::radians(b.yawDegrees);
  const glm::vec2 ax(std::cos(yaw), -std::sin(yaw)), az(std::sin(yaw), std::cos(yaw));
  const glm::vec2 w = glm::vec2(p.x, p.z) - b.center;
  const float dx = std::max(std::fabs(glm::dot(w, ax)) - b.size.x * 0.5f, 0.0f);
  const float dz = std::max(std::fabs(glm::dot(w, az)) - b.size.y * 0.5f, 0.0f);
  return std::sqrt(dx * dx + dz * dz);
}

// Every point along every leg of the path, 1/50 of a cell apart, lies on a walkable cell.
inline bool PathStaysOnSurface(const engine::NavGrid& grid, const engine::NavPath& path) {
  const float stepLen = grid.cellSize() / 50.0f;
  for (size_t i = 1; i < path.corners.size(); ++i) {
    const glm::vec3 a = path.corners[i - 1], b = path.corners[i];
    const int n = 1 + static_cast<int>(glm::length(glm::vec2(b.x - a.x, b.z - a.z)) / stepLen);
    for (int k = 0; k <= n; ++k) {
      const glm::vec3 p = a + (b - a) * (float(k) / float(n));
      if (!grid.IsOnSurface(p)) return false;
    }
  }
  return true;
}

inline void Frames(engine::World& world, int n) {
  for (int i = 0; i < n; ++i) world.Step(kFrame);
}

template <class Pred>
int StepUntil(engine::World& world, Pred pred, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (pred()) return i;
    world.Step(kFrame);
  }
  return pred() ? maxFrames : -1;
}

}  // namespace navtest
