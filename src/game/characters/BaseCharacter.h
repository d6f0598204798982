#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/physics/Collider.h"

namespace game {

class AnimationEventTrigger;
class Health;

// The shared layer of every living thing (player, survivors, zombies, the boss): takes its Health's
// damage and death notifications, relays the model's animation events, dies and comes back.
// Derived classes override the virtual steps and call the base first.
class BaseCharacter : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(BaseCharacter, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<BaseCharacter>& t) {
    t.Field("bodyCollider", &BaseCharacter::bodyCollider);
  }

  static constexpr const char* kTriggerDie = "Die";
  static constexpr const char* kTriggerHit = "Hit";
  static constexpr const char* kEventDieDone = "DieDone";

  // The collider on the root object; while it is disabled bullets pass through the character.
  engine::Ref<engine::Collider> bodyCollider;
  // What the character is after now (its own target search, AI actions, the island's alarm).
  engine::Ref<engine::Transform> Target;

  bool IsInit() const { return isInit; }
  Health* GetHealth() const { return _health.Get(); }
  engine::Animator* animator() const { return _animator.Get(); }
  AnimationEventTrigger* animationEventTrigger() const { return _animationEventTrigger.Get(); }

  // Finds the parts and subscribes to the Health and the model's events. Runs once: callers test
  // IsInit() first.
  virtual void Initialization();
  virtual void StartDie(engine::GameObject* attacker);
  virtual void OnDamage(int amount);
  virtual void EventTrigger(const std::string& eventName);
  virtual void OnDie();
  virtual void OnRefresh();

  void OnDestroy() override;

 protected:
  bool isInit = false;
  int idStringDie = 0;
  int idStringHit = 0;
  engine::Ref<Health> _health;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<AnimationEventTrigger> _animationEventTrigger;

 private:
  engine::EventSubscription _dieSubscription;
  engine::EventSubscription _damageSubscription;
  engine::EventSubscription _eventSubscription;
};

}  // namespace game
