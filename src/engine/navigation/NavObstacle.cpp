/*
 * Registers an obstacle with its world's NavigationWorld on enable, unregisters it on disable or
 * destruction, and flattens its transformed box to an XZ footprint.
 */
#include "engine/navigation/NavObstacle.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {

NavObstacle::~NavObstacle() {
  if (_nav) _nav->Unregister(this);
}

void NavObstacle::OnEnable() {
  World* w = world();
  if (!w) return;
  if (NavigationWorld* nav = w->Service<NavigationWorld>()) nav->Register(this);
}

void NavObstacle::OnDisable() {
  if (_nav) _nav->Unregister(this);
}

NavObstacleBox NavObstacle::WorldBox() const {
  const Transform* t = transform();
  const glm::vec3 c = t->TransformPoint(center);
  const glm::vec3 scale = t->lossyScale();
  const glm::vec3 f = t->rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  NavObstacleBox box;
  box.center = glm::vec2(c.x, c.z);
  // A mirroring scale must not give a negative size, which IsValid refuses: 3 at scale -2 becomes
  // 6.
  box.size = glm::vec2(std::fabs(size.x * scale.x), std::fabs(size.z * scale.z));
  // Heading of the forward axis: f = (1, 0, 0) gives 90 degrees; pitch is dropped.
  box.yawDegrees = glm::degrees(std::atan2(f.x, f.z));
  return box;
}

}  // namespace engine
