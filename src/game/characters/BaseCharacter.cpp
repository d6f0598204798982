/*
 * Runs a character's reactions to being hurt, dying and coming back. Initialization links its
 * Health and model events to the virtual steps here. Death takes two stages: StartDie plays the
 * animation and shuts off hits, then the model's "DieDone" event calls OnDie, which deactivates
 * the object.
 */
#include "game/characters/BaseCharacter.h"

#include "engine/core/GameObject.h"
#include "game/characters/AnimationEventTrigger.h"
#include "game/characters/Health.h"

namespace game {

void BaseCharacter::Initialization() {
  isInit = true;
  _health = GetComponent<Health>();
  _animator = gameObject()->GetComponentInChildren<engine::Animator>(true);
  idStringDie = engine::Animator::StringToHash(kTriggerDie);
  idStringHit = engine::Animator::StringToHash(kTriggerHit);
  // A collider already set on the component is kept; only an empty one is looked up on this
  // object.
  if (!bodyCollider) bodyCollider = GetComponent<engine::Collider>();
  _animationEventTrigger = gameObject()->GetComponentInChildren<AnimationEventTrigger>(true);
  if (Health* health = _health.Get()) {
    _dieSubscription =
        health->acOnDie.Subscribe([this](engine::GameObject* attacker) { StartDie(attacker); });
    _damageSubscription = health->acOnDamaged.Subscribe([this](int amount) { OnDamage(amount); });
  }
  if (AnimationEventTrigger* trigger = _animationEventTrigger.Get())
    _eventSubscription =
        trigger->eventTrigger.Subscribe([this](const std::string& name) { EventTrigger(name); });
}

void BaseCharacter::StartDie(engine::GameObject* attacker) {
  (void)attacker;
  if (engine::Animator* a = _animator.Get()) a->SetTrigger(idStringDie);
  // From here until OnRefresh the dying body takes no part in collisions and its Health refuses
  // damage, though the object stays active for the animation.
  if (engine::Collider* c = bodyCollider.Get()) c->SetEnabled(false);
  if (Health* h = _health.Get()) h->IsAllowDamage = false;
}

void BaseCharacter::OnDamage(int amount) {
  (void)amount;
  if (engine::Animator* a = _animator.Get()) a->SetTrigger(idStringHit);
}

void BaseCharacter::EventTrigger(const std::string& eventName) {
  // This event is the only path to OnDie in this class, so a death clip that does not raise it
  // leaves the object active.
  if (eventName == kEventDieDone) OnDie();
}

void BaseCharacter::OnDie() { gameObject()->SetActive(false); }

// Undoes the two switches of StartDie; it neither activates the object nor sets the amount of
// health.
void BaseCharacter::OnRefresh() {
  if (engine::Collider* c = bodyCollider.Get()) c->SetEnabled(true);
  if (Health* h = _health.Get()) h->IsAllowDamage = true;
}

void BaseCharacter::OnDestroy() {
  _dieSubscription.Reset();
  _damageSubscription.Reset();
  _eventSubscription.Reset();
}

}  // namespace game
