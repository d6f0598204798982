/*
 * Builds the world sphere from the Transform; absolute values keep it positive under mirroring:
 * radius 0.5 with scale (1, -3, 2) gives 1.5.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

ColliderShape SphereCollider::WorldShape() const {
  const Transform* t = transform();
  if (!t) return {};
  glm::vec3 s = glm::abs(t->lossyScale());
  float scale = std::max(s.x, std::max(s.y, s.z));
  return ColliderShape::Sphere(t->TransformPoint(center), std::fabs(radius) * scale);
}

}  // namespace engine
