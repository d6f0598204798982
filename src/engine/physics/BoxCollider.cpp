/*
 * Turns a local box into an oriented world box.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

ColliderShape BoxCollider::WorldShape() const {
  const Transform* t = transform();
  if (!t) return {};
  // Size 2 at scale -3 gives half extent 3.
  glm::vec3 half = glm::abs(size) * glm::abs(t->lossyScale()) * 0.5f;
  return ColliderShape::Box(t->TransformPoint(center), half, t->rotation());
}

}  // namespace engine
