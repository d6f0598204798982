/*
 * Runs a character's attacks as a cycle of two halves. Update waits out the interval and calls
 * CheckAround, which finds a victim, sets IsAttacking and starts the animation; the animation's
 * event then returns through EventTrigger to TriggerAttack, where the weapon strikes and the flag
 * is cleared. Update starts nothing while the flag is set, so an attack animation has to raise its
 * event, or SetActive(true) or ChangeWeapon has to clear the flag. Range, damage and interval come
 * from _weaponStats, with fixed defaults when there are none.
 */
#include "game/characters/CharacterUseWeapon.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/characters/AnimationEventTrigger.h"
#include "game/characters/BaseCharacter.h"
#include "game/characters/Health.h"
#include "game/characters/Weapon.h"
#include "game/world/GameManager.h"

namespace game {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

void CharacterUseWeapon::Start() {
  if (Weapon* held = weapon.Get()) held->StartWeapon(this);
  _health = gameObject()->GetComponent<Health>();
  _baseCharacter = gameObject()->GetComponent<BaseCharacter>();
  animationEventTrigger = gameObject()->GetComponentInChildren<AnimationEventTrigger>(true);
  if (AnimationEventTrigger* relay = animationEventTrigger.Get())
    _eventSubscription =
        relay->eventTrigger.Subscribe([this](const std::string& name) { EventTrigger(name); });
}

void CharacterUseWeapon::OnEnable() { ChangeWeaponState(); }

// Looks the animator up itself, because it is reached from OnEnable and ChangeWeapon and Start
// never fills _animator.
void CharacterUseWeapon::ChangeWeaponState() {
  if (!_animator) _animator = gameObject()->GetComponentInChildren<engine::Animator>(true);
  Weapon* held = weapon.Get();
  engine::Animator* animator = _animator.Get();
  // A model without a controller (a training dummy) has no weapon states to switch.
  if (!held || !held->weaponStats || !animator || !animator->controller()) return;
  animator->SetFloat(kParamWeaponState, held->weaponStats->weaponType == WeaponType::RANGE ? 1.0f : 0.0f);
}

void CharacterUseWeapon::SetActive(bool isActive) {
  SetEnabled(isActive);
  if (isActive) IsAttacking = false;
}

void CharacterUseWeapon::ChangeWeapon(Weapon* newWeapon) {
  weapon = newWeapon;
  if (newWeapon) {
    newWeapon->StartWeapon(this);
    // A null weapon leaves the old stats in place, so range and interval stay as they were.
    _weaponStats = newWeapon->weaponStats;
  }
  ChangeWeaponState();
  IsAttacking = false;
}

void CharacterUseWeapon::SetMultipleValue(int value) {
  if (Weapon* held = weapon.Get()) held->SetWeaponMultiple(value);
}

// With the default interval of 1.8 seconds, a factor of 2 gives 0.9 and a factor of 0 counts as 1.
float CharacterUseWeapon::AttackInterval() const {
  const float interval = _weaponStats ? _weaponStats->attackInterval : kDefaultInterval;
  // A factor below 1 would stop (0) or reverse the cadence; it only ever speeds attacks up.
  return interval / static_cast<float>(std::max(_multipleDamageValue, 1));
}

void CharacterUseWeapon::Update() {
  if (IsAttacking || GameManager::isPausingAttack) return;
  // The interval runs from the start of the last attack, not from its blow. A search that finds
  // nobody leaves the time unchanged, so once the interval is over the search repeats every frame.
  if (static_cast<float>(engine::Time::time()) - cachedLastAttackTime < AttackInterval()) return;
  CheckAround();
}

engine::Transform* CharacterUseWeapon::CurrentTarget() const {
  BaseCharacter* character = _baseCharacter.Get();
  return character ? character->Target.Get() : nullptr;
}

void CharacterUseWeapon::CheckAround() {
  const float reach = RangeAttack() * (_weaponStats ? _weaponStats->precheckValue : kDefaultPrecheck);
  const glm::vec3 here = transform()->position();
  // A current target that is out of reach blocks the attack, even when another enemy stands close
  // by. Without a target the registry alone decides.
  if (engine::Transform* target = CurrentTarget(); target && glm::distance(target->position(), here) > reach)
    return;
  const std::vector<engine::Ref<Health>>& living =
      Health::Registered(static_cast<int>(attackLayerMask.value));
  Health* chosen = nullptr;
  for (const auto& entry : living) {
    Health* health = entry.Get();
    if (!health || !health->IsAllowDamage || !health->gameObject()->activeInHierarchy()) continue;
    if (glm::distance(health->transform()->position(), here) <= reach) {
      // The first match in the registry's order is taken, not the nearest one; it serves to start
      // the attack and to turn toward.
      chosen = health;
      break;
    }
  }
  if (!chosen) return;
  IsAttacking = true;
  if (faceToTarget) {
    const glm::vec3 to = chosen->transform()->position() - here;
    // With x before z, a yaw of 0 faces +z: an enemy straight along +x gives atan2(1, 0), which is
    // 90 degrees.
    const float yaw = std::atan2(to.x, to.z) * kDegreesPerRadian;
    engine::TweenRotate(transform(), glm::vec3(0.0f, yaw, 0.0f), kTurnSeconds);
  }
  cachedLastAttackTime = static_cast<float>(engine::Time::time());
  if (!_animator) _animator = gameObject()->GetComponentInChildren<engine::Animator>(true);
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(kTriggerAttack);
  if (Weapon* held = weapon.Get()) held->ActiveWeapon();
}

void CharacterUseWeapon::EventTrigger(const std::string& eventName) {
  if (eventName == kEventAttack) TriggerAttack();
}

void CharacterUseWeapon::TriggerAttack() {
  // The character may have died between the start of the animation and its event; then no blow
  // falls.
  if (Health* health = _health.Get(); health && health->currentHealth == 0) return;
  Weapon* held = weapon.Get();
  // The weapon gets the plain range, without the precheck factor: by default an attack starts
  // within 1.3 units but strikes with 1.0. The target is read anew here and need not be the enemy
  // that CheckAround chose.
  const bool hit = held && held->TriggerAttack(Damage(), RangeAttack(),
                                               static_cast<int>(attackLayerMask.value), CurrentTarget());
  if (hit && OnAttackImpact) OnAttackImpact();
  // A miss ends the attack too, so the next one can start.
  IsAttacking = false;
}

}  // namespace game
