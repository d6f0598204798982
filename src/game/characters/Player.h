#pragma once

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/navigation/NavMeshAgent.h"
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

  engine::NavMeshAgent* agent() const { return _agent.Get(); }
  CharacterMovement* characterMovement() const { return _characterMovement.Get(); }
  engine::Transform* target() const { return Target.Get(); }

  void Update() override;
  void OnDestroy() override;

 private:
  void MappingEvent();
  void SearchingClosestTarget();
  void FaceToClosestTarget();

  engine::Ref<engine::NavMeshAgent> _agent;
  engine::Ref<CharacterMovement> _characterMovement;
  engine::Ref<Health> targetHealth;
  bool _hasTargetHealth = false;
  engine::EventSubscription _directionSubscription;
};

}  // namespace game
