#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// A capsule around a local centre: a segment along one local axis (direction 0 = X, 1 = Y,
// 2 = Z) swept by a sphere. `height` is the full length, caps included; a height below twice the
// radius makes a sphere. The radius scales with the larger of the two other axes' scale, the
// height with the scale along the axis.
class CapsuleCollider : public Collider {
 public:
  ENGINE_COMPONENT(CapsuleCollider, Collider)
  static void Reflect(engine::TypeBuilder<CapsuleCollider>& t) {
    t.Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
  }

  glm::vec3 center{0.0f};
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // other values are taken as 1 (Y), with a warning once

  ColliderShape WorldShape() const override;

 protected:
  ShapeFields Fields() const override {
    return {center.x, center.y, center.z, radius, height, static_cast<float>(direction), 0.0f, 0.0f};
  }

 private:
  mutable bool _warnedDirection = false;
};

}  // namespace engine
