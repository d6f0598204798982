/*
 * Counts entries and exits separately, so that occupancy is their difference, and traces each with
 * the gate's label and the other object's name.
 */
#include "demo/DemoGate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace demo {

void DemoGate::OnTriggerEnter(engine::Collider* other) {
  ++_entered;
  ENGINE_TRACE("Gate entered: " + label + " by " + other->gameObject()->name());
  (void)other;
}

void DemoGate::OnTriggerExit(engine::Collider* other) {
  ++_exited;
  ENGINE_TRACE("Gate left: " + label + " by " + other->gameObject()->name());
  (void)other;
}

}  // namespace demo
