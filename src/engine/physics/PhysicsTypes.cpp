/*
 * Hands the five physics component types to the type registry, one call for each; Register is a
 * template, so the full class headers are included.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/data/Reflection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes() {
  TypeRegistry::Register<Collider>();
  TypeRegistry::Register<BoxCollider>();
  TypeRegistry::Register<SphereCollider>();
  TypeRegistry::Register<CapsuleCollider>();
  TypeRegistry::Register<Rigidbody>();
}

}  // namespace engine
