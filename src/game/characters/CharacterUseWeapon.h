#pragma once

#include <functional>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Reflection.h"
#include "engine/physics/LayerMask.h"
#include "game/characters/Weapon.h"
#include "game/characters/WeaponStats.h"

namespace game {

class AnimationEventTrigger;
class BaseCharacter;
class Health;

// Decides when a character attacks: every attack interval, when an enemy of the attack layer is
// within reach × precheck, it plays "Attack"; the animation's "Attack" event deals the blow through
// the held weapon. Targets come from the per-layer registry of living characters, never from
// physics queries.
class CharacterUseWeapon : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(CharacterUseWeapon, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<CharacterUseWeapon>& t) {
    t.Field("attackLayerMask", &CharacterUseWeapon::attackLayerMask)
        .Field("_weaponStats", &CharacterUseWeapon::_weaponStats)
        .Field("weapon", &CharacterUseWeapon::weapon)
        .Field("faceToTarget", &CharacterUseWeapon::faceToTarget);
  }

  static constexpr const char* kTriggerAttack = "Attack";
  static constexpr const char* kEventAttack = "Attack";
  static constexpr const char* kParamWeaponState = "WeaponState";
  // Without stats.
  static constexpr float kDefaultRange = 1.0f;
  static constexpr int kDefaultDamage = 1;
  static constexpr float kDefaultPrecheck = 1.3f;
  static constexpr float kDefaultInterval = 1.8f;
  static constexpr float kTurnSeconds = 0.3f;

  // ---- authored
  // The enemies' layer; its value keys the registry, so it names exactly one layer.
  engine::LayerMask attackLayerMask;
  engine::AssetRef<WeaponStats> _weaponStats;
  engine::Ref<Weapon> weapon;
  bool faceToTarget = false;

  // ---- state
  float cachedLastAttackTime = 0.0f;
  // After a blow that hit (the player's haptics and sound).
  std::function<void()> OnAttackImpact;
  int _multipleDamageValue = 1;
  bool IsAttacking = false;

  float RangeAttack() const { return _weaponStats ? _weaponStats->rangeAttack : kDefaultRange; }
  int Damage() const { return _weaponStats ? _weaponStats->damage : kDefaultDamage; }
  engine::LayerMask AttackLayerMask() const { return attackLayerMask; }
  // Seconds between two attack starts now (the attack-speed booster divides it).
  float AttackInterval() const;

  void ChangeWeaponState();
  void SetActive(bool isActive);
  void ChangeWeapon(Weapon* newWeapon);
  void SetWeaponStats(engine::AssetRef<WeaponStats> stats) { _weaponStats = std::move(stats); }
  void SetMultipleValue(int value);
  void SetMultipleDamageValue(int value) { _multipleDamageValue = value; }
  void EventTrigger(const std::string& eventName);
  // Starts an attack on the first damageable enemy within reach × precheck.
  void CheckAround();
  // Deals the blow (at the animation's "Attack" event).
  void TriggerAttack();

  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  engine::Transform* CurrentTarget() const;

  engine::Ref<engine::Animator> _animator;
  engine::Ref<BaseCharacter> _baseCharacter;
  engine::Ref<AnimationEventTrigger> animationEventTrigger;
  engine::Ref<Health> _health;
  engine::EventSubscription _eventSubscription;
};

}  // namespace game
