/*
 * Enters a collider in its world's PhysicsWorld on enable, takes it out on disable or destruction,
 * and keeps its world shape between calls until the Transform or a shape field changes.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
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

const ColliderShape& Collider::CachedWorldShape() const {
  const Transform* t = transform();
  const uint64_t stamp = t ? t->changeStamp() : 0;
  const ShapeFields fields = Fields();
  // Without a Transform the stamp is 0, which also means nothing cached, so the shape is rebuilt
  // on every call. A NaN field has the same effect, since it never equals itself.
  if (_shapeStamp == 0 || stamp != _shapeStamp || fields != _shapeFields) {
    _shape = WorldShape();
    _shapeFields = fields;
    _shapeStamp = stamp;
  }
  return _shape;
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
