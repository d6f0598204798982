#pragma once

namespace engine {

// Registers the physics components (Collider, BoxCollider, SphereCollider, CapsuleCollider,
// Rigidbody) and their authored fields with the type registry. Called once at start-up from
// RegisterEngineTypes(); calling it again is harmless if the registry allows re-registration.
void RegisterPhysicsTypes();

}  // namespace engine
