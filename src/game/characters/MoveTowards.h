#pragma once

#include <glm/glm.hpp>

namespace game {

// A step from `current` toward `target` of at most `maxDistance`; lands exactly on the target when
// it is that close.
inline glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance) {
  const glm::vec3 delta = target - current;
  const float distance = glm::length(delta);
  if (distance <= maxDistance || distance == 0.0f) return target;
  return current + delta / distance * maxDistance;
}

}  // namespace game
