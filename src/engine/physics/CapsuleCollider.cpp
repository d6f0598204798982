/*
 * Turns a capsule given along one local axis into a world segment and radius, taking scale from
 * the Transform.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

ColliderShape CapsuleCollider::WorldShape() const {
  const Transform* t = transform();
  if (!t) return {};
  int axis = direction;
  if (axis < 0 || axis > 2) {
    if (!_warnedDirection) {
      _warnedDirection = true;
      Log::Warning("Capsule direction must be 0, 1 or 2; using 1 (Y): " + gameObject()->name() + " has " +
                   std::to_string(direction));
    }
    // Only the local copy is corrected; the field keeps its value.
    axis = 1;
  }
  glm::vec3 s = glm::abs(t->lossyScale());
  float along = s[axis];
  float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  float r = std::fabs(radius) * across;
  // Half the segment without caps: height 2 and radius 0.5 at scale 1 give 0.5. A short capsule
  // gives 0.
  float half = std::max(std::fabs(height) * 0.5f * along, r) - r;
  glm::vec3 localAxis(0.0f);
  localAxis[axis] = 1.0f;
  glm::vec3 dir = t->rotation() * localAxis;
  glm::vec3 c = t->TransformPoint(center);
  return ColliderShape::Capsule(c - dir * half, c + dir * half, r);
}

}  // namespace engine
