#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/graphics/ParticleEffect.h"

namespace game {

class AnimationEventTrigger;

// Dust at the player's feet: plays `fx` on every "Run" event of the first animation event relay
// of the scene.
class SmokeWhenRun : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(SmokeWhenRun, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<SmokeWhenRun>& t) { t.Field("fx", &SmokeWhenRun::fx); }

  static constexpr const char* kEventRun = "Run";

  engine::Ref<engine::ParticleEffect> fx;

  void Start() override;
  void OnDestroy() override { _subscription.Reset(); }

 private:
  engine::Ref<AnimationEventTrigger> _animationEventTrigger;
  engine::EventSubscription _subscription;
};

}  // namespace game
