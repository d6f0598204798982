#include "game/characters/BasePoolCharacter.h"

#include "engine/core/GameObject.h"
#include "game/characters/CharacterMovement.h"
#include "game/characters/Health.h"

namespace game {

void BasePoolCharacter::Initialization() {
  BaseCharacter::Initialization();
  characterMovement = GetComponent<CharacterMovement>();
}

void BasePoolCharacter::StartDie(engine::GameObject* attacker) {
  BaseCharacter::StartDie(attacker);
  if (CharacterMovement* m = characterMovement.Get()) m->SetEnableMovement(false);
}

void BasePoolCharacter::OnDie() {
  OnDieAction.Invoke(gameObject());
  BaseCharacter::OnDie();
}

void BasePoolCharacter::OnRefresh() {
  BaseCharacter::OnRefresh();
  if (CharacterMovement* m = characterMovement.Get()) m->SetEnableMovement(true);
}

void BasePoolCharacter::SetHealth(int health) {
  if (Health* h = _health.Get()) h->SetMaxHealth(health, true, false);
}

}  // namespace game
