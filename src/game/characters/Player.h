#pragma once

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/boosters/BoosterTalent.h"
#include "game/characters/BaseCharacter.h"

namespace game {

class BaseHealthBar;
class CharacterCollectPack;
class CharacterMovement;
class CharacterUseWeapon;
class LootBonusable;

// The walking direction the joystick asks for, (x, 0, y).
using MoveDirectionEvent = engine::MulticastDelegate<const glm::vec3&>;

// The one character the user steers: walks by the joystick, faces and hits the nearest enemy in
// reach, reacts to boosters, drops its backpack when it dies and comes back when revived.
class Player : public BaseCharacter {
 public:
  ENGINE_COMPONENT(Player, BaseCharacter)
  static void Reflect(engine::TypeBuilder<Player>& t) {
    t.Field("objFxBooster", &Player::objFxBooster)
        .Field("objTrailMoving", &Player::objTrailMoving)
        .Field("isActiveRotate", &Player::isActiveRotate);
  }

  MoveDirectionEvent directionEvent;
  float currentMovement = 0.0f;
  int multipleValueMM = 1;
  engine::Ref<engine::GameObject> objFxBooster;
  engine::Ref<engine::GameObject> objTrailMoving;
  bool isActiveRotate = true;

  void Initialization() override;
  void OnMoveToDirection(const glm::vec3& direction) { directionEvent.Invoke(direction); }
  void SetHealthBar(BaseHealthBar* bar);
  void SetAttackState(bool isActive);
  void SetBonusLoot(int amountBonus);
  void SetMoveSpeed(float moveSpeed);
  void Revive(const glm::vec3& position, bool isSave);

  void OnDamage(int amount) override;
  void StartDie(engine::GameObject* attacker) override;
  void OnDie() override;
  void OnRefresh() override;

  static constexpr const char* kMoveMultiple = "MoveMultiple";
  // Agent angular speed while walking freely, and while facing a target (0: only the facing turns).
  static constexpr float kFreeAngularSpeed = 1200.0f;
  // A target stays selected up to this many times the attack range.
  static constexpr float kKeepRangeFactor = 1.1f;
  static constexpr float kFaceTurnRate = 8.0f;

  void OnTalentActive(BoosterTalent talent);
  void OnTalentDeactive(BoosterTalent talent);
  void OnAttackImpact();

  engine::NavMeshAgent* agent() const { return _agent.Get(); }
  CharacterCollectPack* backPack() const { return _backPack.Get(); }
  CharacterUseWeapon* useWeapon() const { return _useWeapon.Get(); }
  CharacterMovement* characterMovement() const { return _characterMovement.Get(); }
  engine::Transform* target() const { return Target.Get(); }

  void Update() override;
  void OnDestroy() override;

 private:
  void MappingEvent();
  void SearchingClosestTarget();
  void FaceToClosestTarget();

  engine::Ref<engine::NavMeshAgent> _agent;
  void SetMovementSpeed(float speed);
  void ShowObject(const engine::Ref<engine::GameObject>& object, bool visible);

  engine::Ref<CharacterMovement> _characterMovement;
  engine::Ref<CharacterCollectPack> _backPack;
  engine::Ref<CharacterUseWeapon> _useWeapon;
  engine::Ref<LootBonusable> _lootBonusable;
  engine::Ref<Health> targetHealth;
  bool _hasTargetHealth = false;
  engine::EventSubscription _directionSubscription;
  engine::EventSubscription _talentOnSubscription;
  engine::EventSubscription _talentOffSubscription;
};

}  // namespace game
