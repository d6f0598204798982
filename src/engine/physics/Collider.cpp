#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
  // Normally gone already through OnDisable; never deliver callbacks from a destructor.
  if (_physics) _physics->Forget(this);
}

Rigidbody* Collider::attachedRigidbody() const {
  GameObject* go = gameObject();
  return go ? go->GetComponentInParent<Rigidbody>(true) : nullptr;
}

void Collider::OnEnable() {
  World* w = world();
  if (!w) return;
  if (PhysicsWorld* physics = w->Service<PhysicsWorld>()) physics->Register(this);
}

void Collider::OnDisable() {
  if (_physics) _physics->Unregister(this);
}

void Collider::OnDestroy() {
  if (_physics) _physics->Unregister(this);
}

}  // namespace engine
