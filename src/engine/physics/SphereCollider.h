#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around a local centre. The radius scales with the largest axis of the lossy scale.
class SphereCollider : public Collider {
 public:
  ENGINE_COMPONENT(SphereCollider, Collider)
  static void Reflect(engine::TypeBuilder<SphereCollider>& t) {
    t.Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius);
  }

  glm::vec3 center{0.0f};
  float radius = 0.5f;

  ColliderShape WorldShape() const override;

 protected:
  ShapeFields Fields() const override {
    return {center.x, center.y, center.z, radius, 0.0f, 0.0f, 0.0f, 0.0f};
  }
};

}  // namespace engine
