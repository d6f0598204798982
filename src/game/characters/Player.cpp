#include "game/characters/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/BaseHealthBar.h"
#include "game/characters/CharacterMovement.h"
#include "game/characters/Health.h"
#include "game/ui/AudioAssistant.h"
#include "game/world/GameManager.h"

namespace game {

void Player::Initialization() {
  BaseCharacter::Initialization();
  MappingEvent();
}

void Player::MappingEvent() {
  _characterMovement = GetComponent<CharacterMovement>();
  if (CharacterMovement* m = _characterMovement.Get())
    _directionSubscription = directionEvent.Subscribe([m](const glm::vec3& d) { m->MoveDirection(d); });
  _agent = GetComponent<engine::NavMeshAgent>();
  if (Health* h = _health.Get()) h->IsAllowDamage = true;
}

void Player::SetHealthBar(BaseHealthBar* bar) {
  if (Health* h = _health.Get()) {
    h->SetHealthBar(bar);
    h->UpdateHealthBar(true);
  }
}

void Player::SetAttackState(bool isActive) { isActiveRotate = isActive; }

void Player::SetBonusLoot(int amountBonus) { (void)amountBonus; }

void Player::SetMoveSpeed(float moveSpeed) {
  currentMovement = moveSpeed;
  if (CharacterMovement* m = _characterMovement.Get())
    m->SetSpeed(static_cast<float>(multipleValueMM) * moveSpeed);
}

void Player::OnDamage(int amount) {
  BaseCharacter::OnDamage(amount);
  AudioAssistant::Shot(NameSound::PLAYER_HURT);
}

void Player::StartDie(engine::GameObject* attacker) {
  BaseCharacter::StartDie(attacker);
  if (GameManager* gm = GameManager::Instance()) gm->StateInteractive(false);
}

void Player::OnDie() {
  BaseCharacter::OnDie();
  AudioAssistant::Shot(NameSound::PLAYER_DIE);
  if (GameManager* gm = GameManager::Instance()) gm->OnPlayerDie();
}

void Player::OnRefresh() {
  BaseCharacter::OnRefresh();
  if (Health* h = _health.Get()) {
    h->Refill();
    h->UpdateHealthBar(true);
  }
  gameObject()->SetActive(true);
  if (GameManager* gm = GameManager::Instance()) gm->StateInteractive(true);
}

void Player::Revive(const glm::vec3& position, bool isSave) {
  (void)isSave;
  const glm::vec3 at(position.x, transform()->position().y, position.z);
  transform()->SetPosition(at);
  OnRefresh();
  if (engine::NavMeshAgent* a = _agent.Get()) a->Warp(at);
}

void Player::Update() {}

void Player::SearchingClosestTarget() {}

void Player::FaceToClosestTarget() {}

void Player::OnDestroy() {
  BaseCharacter::OnDestroy();
  _directionSubscription.Reset();
}

}  // namespace game
