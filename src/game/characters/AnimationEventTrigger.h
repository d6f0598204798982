#pragma once

#include <string>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/Behaviour.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/data/Reflection.h"

namespace game {

// Sits on a character's animated model and relays the clips' events ("DieDone", "SpawnDone",
// "Attack", "Run") to whoever listens: the character, its weapon user, the running dust.
class AnimationEventTrigger : public engine::Behaviour, public engine::AnimationEventReceiver {
 public:
  ENGINE_COMPONENT(AnimationEventTrigger, engine::Behaviour)

  engine::MulticastDelegate<const std::string&> eventTrigger;

  // Forwards the name to every listener.
  void EventTrigger(const std::string& eventName) { eventTrigger.Invoke(eventName); }
  void OnAnimationEvent(const std::string& eventName) override { EventTrigger(eventName); }
};

}  // namespace game
