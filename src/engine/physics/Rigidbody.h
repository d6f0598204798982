#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/data/Reflection.h"

namespace engine {

class PhysicsWorld;

// Marks an object (and the colliders on it and its children) as a moving body: trigger events
// need a rigidbody on at least one of the two colliders' objects. There are no dynamics: the
// physics step moves a body by MovePosition/MoveRotation, and a non-kinematic body also by its
// velocity (plus gravity when useGravity), without collision response. The game's bullets and
// player are kinematic bodies moved through their Transform.
class Rigidbody : public Component {
 public:
  ENGINE_COMPONENT(Rigidbody, Component)
  static void Reflect(engine::TypeBuilder<Rigidbody>& t) {
    t.Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("mass", &Rigidbody::mass);
  }

  bool isKinematic = false;
  bool useGravity = false;
  float mass = 1.0f;
  glm::vec3 velocity{0.0f};  // world units per second; ignored by kinematic bodies

  Rigidbody() = default;
  ~Rigidbody() override;

  glm::vec3 position() const;
  glm::quat rotation() const;
  // Moves the body to the pose at the next physics step (before that step's overlaps are
  // computed). Without a physics world the Transform is set at once.
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);

  PhysicsWorld* physicsWorld() const { return _physics; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* _physics = nullptr;
  uint32_t _slot = 0;
  bool _hasMovePosition = false;
  bool _hasMoveRotation = false;
  glm::vec3 _movePosition{0.0f};
  glm::quat _moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
