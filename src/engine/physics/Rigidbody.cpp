/*
 * Ties a rigidbody to its world's physics service while it is enabled. When registered, move
 * requests are only stored, and the next step's MoveBodies applies them.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
  if (_physics) _physics->Forget(this);
}

glm::vec3 Rigidbody::position() const { return transform() ? transform()->position() : glm::vec3(0.0f); }

glm::quat Rigidbody::rotation() const {
  return transform() ? transform()->rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void Rigidbody::MovePosition(const glm::vec3& value) {
  if (!_physics) {
    if (transform()) transform()->SetPosition(value);
    return;
  }
  // A later call before the step overwrites this one, so only the last target counts.
  _movePosition = value;
  _hasMovePosition = true;
}

void Rigidbody::MoveRotation(const glm::quat& value) {
  if (!_physics) {
    if (transform()) transform()->SetRotation(value);
    return;
  }
  _moveRotation = value;
  _hasMoveRotation = true;
}

void Rigidbody::OnEnable() {
  World* w = world();
  if (!w) return;
  if (PhysicsWorld* physics = w->Service<PhysicsWorld>()) physics->Register(this);
}

void Rigidbody::OnDisable() {
  if (_physics) _physics->Unregister(this);
}

// After OnDisable has run, _physics is already null and this does nothing, so the body is never
// taken out twice.
void Rigidbody::OnDestroy() {
  if (_physics) _physics->Unregister(this);
}

}  // namespace engine
