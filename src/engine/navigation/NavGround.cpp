/*
 * Ties a ground component's enabled state to its world's NavigationWorld and converts its authored
 * local shape into a flat world-space one. Enabling registers it; disabling or destruction
 * unregisters it through _nav, which is never assigned here.
 */
#include "engine/navigation/NavGround.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {

NavGround::~NavGround() {
  // The navigation side holds a raw pointer to this object, so it must not outlive it.
  if (_nav) _nav->Unregister(this);
}

void NavGround::OnEnable() {
  World* w = world();
  if (!w) return;
  if (NavigationWorld* nav = w->Service<NavigationWorld>()) nav->Register(this);
}

void NavGround::OnDisable() {
  if (_nav) _nav->Unregister(this);
}

NavGroundShape NavGround::WorldShape() const {
  NavGroundShape s;
  WorldShape(s);
  return s;
}

void NavGround::WorldShape(NavGroundShape& out) const {
  const Transform* t = transform();
  const glm::mat4& m = t->localToWorldMatrix();
  auto toWorld = [&m](const glm::vec3& p) { return glm::vec3(m * glm::vec4(p, 1.0f)); };
  const glm::vec3 scale = t->lossyScale();
  // Mirroring gives negative scale, but extents must stay positive to be valid.
  const float sx = std::fabs(scale.x), sz = std::fabs(scale.z);
  const glm::vec3 f = t->rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  // Only heading survives, pitch and roll are dropped: facing +X gives atan2(1, 0) = 90 degrees.
  const float yaw = glm::degrees(std::atan2(f.x, f.z));

  // Reset everything, since a reused `out` may hold another kind's values; clear() keeps the
  // points' capacity.
  out.kind = shape;
  out.center = glm::vec2(0.0f);
  out.size = glm::vec2(0.0f);
  out.yawDegrees = 0.0f;
  out.radius = 0.0f;
  out.points.clear();
  out.start = out.end = glm::vec3(0.0f);
  out.width = 0.0f;
  out.height = 0.0f;
  switch (shape) {
    case NavGroundKind::Box: {
      const glm::vec3 c = toWorld(center);
      out.center = glm::vec2(c.x, c.z);
      out.height = c.y;
      out.size = glm::vec2(size.x * sx, size.y * sz);
      out.yawDegrees = yaw;
      break;
    }
    case NavGroundKind::Disc: {
      const glm::vec3 c = toWorld(center);
      out.center = glm::vec2(c.x, c.z);
      out.height = c.y;
      out.radius = radius * std::max(sx, sz);
      break;
    }
    case NavGroundKind::Polygon: {
      out.height = toWorld(center).y;
      for (const glm::vec2& p : points) {
        // Points are offsets from the object's origin; only center.y matters here.
        const glm::vec3 w = toWorld(glm::vec3(p.x, center.y, p.y));
        out.points.push_back(glm::vec2(w.x, w.z));
      }
      break;
    }
    case NavGroundKind::Bridge:
      out.start = toWorld(start);
      out.end = toWorld(end);
      // Scale (2, 1, 3) turns width 2 into 6; height stays 0 because the ends carry it.
      out.width = width * std::max(sx, sz);
      break;
  }
}

}  // namespace engine
