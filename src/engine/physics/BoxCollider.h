#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// A box in the object's space: centre and size are local, so it turns and scales with the
// Transform (an oriented box in world space). Both fields may change at run time; the next
// fixed step sees the new shape.
class BoxCollider : public Collider {
 public:
  ENGINE_COMPONENT(BoxCollider, Collider)
  static void Reflect(engine::TypeBuilder<BoxCollider>& t) {
    t.Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
  }

  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};  // full edge lengths; negative values count as their magnitude

  ColliderShape WorldShape() const override;

 protected:
  ShapeFields Fields() const override {
    return {center.x, center.y, center.z, size.x, size.y, size.z, 0.0f, 0.0f};
  }
};

}  // namespace engine
