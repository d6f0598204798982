/*
 * Restarts the dust effect on matching animation events; OnDestroy drops the subscription because
 * its handler captures this.
 */
#include "game/characters/SmokeWhenRun.h"

#include "engine/core/World.h"
#include "game/characters/AnimationEventTrigger.h"

namespace game {

void SmokeWhenRun::Start() {
  AnimationEventTrigger* trigger = world()->FindObjectOfType<AnimationEventTrigger>();
  _animationEventTrigger = trigger;
  if (!trigger) return;
  _subscription = trigger->eventTrigger.Subscribe([this](const std::string& name) {
    if (name != kEventRun) return;
    if (engine::ParticleEffect* effect = fx.Get()) {
      // Ends the running emission first, so that Play begins a new puff for this event.
      effect->Stop(engine::ParticleStopBehavior::StopEmitting);
      effect->Play();
    }
  });
}

}  // namespace game
