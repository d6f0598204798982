#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/data/Reflection.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Base of the shapes the physics world tests for trigger contacts and queries. A collider takes
// part while it is enabled and its object is active in the hierarchy: it registers with its
// world's PhysicsWorld in OnEnable and leaves it in OnDisable (which also runs on deactivation
// and destruction). Shapes follow the Transform: position, rotation and lossy scale.
//
// Trigger events (OnTriggerEnter/OnTriggerExit on every component of both objects) need at least
// one of the two colliders to be a trigger and at least one to have an attachedRigidbody. See
// docs/physics.md for when they are delivered.
class Collider : public Behaviour {
 public:
  ENGINE_COMPONENT(Collider, Behaviour)
  static void Reflect(engine::TypeBuilder<Collider>& t) { t.Field("isTrigger", &Collider::isTrigger); }

  // Triggers report overlaps through OnTriggerEnter/Exit; may change at any time.
  bool isTrigger = false;

  Collider() = default;
  ~Collider() override;

  // The shape in world space now.
  virtual ColliderShape WorldShape() const = 0;
  // WorldShape(), kept from the last call while neither the Transform (changeStamp) nor a shape
  // field changed: the physics step asks for every collider's shape every step.
  const ColliderShape& CachedWorldShape() const;
  // The world-space axis-aligned box around the shape now.
  Bounds bounds() const { return WorldShape().bounds(); }
  // The Rigidbody on this object or the nearest parent that has one; nullptr if none.
  Rigidbody* attachedRigidbody() const;
  // The physics world this collider is registered with (nullptr while disabled).
  PhysicsWorld* physicsWorld() const { return _physics; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // The fields WorldShape is made from besides the Transform, in any fixed order (unused ones 0).
  using ShapeFields = std::array<float, 8>;
  virtual ShapeFields Fields() const = 0;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* _physics = nullptr;
  uint32_t _serial = 0;  // registration number; a new one on every registration
  uint32_t _slot = 0;    // index in the physics world's collider list
  // CachedWorldShape's last answer and what it was made from.
  mutable ColliderShape _shape;
  mutable ShapeFields _shapeFields{};
  mutable uint64_t _shapeStamp = 0;  // 0: nothing cached (transform stamps start at 1)
  // The physics world's BodyOf answer, valid for this transform stamp and body epoch.
  Rigidbody* _body = nullptr;
  uint64_t _bodyStamp = 0;
  uint64_t _bodyEpoch = 0;
};

}  // namespace engine
