/*
 * Adds brain, movement, weapon and island to the shared character life cycle. StartDie stops the
 * three parts, OnDie tells the listeners before the object is deactivated, and OnRefresh readies
 * the object for reuse.
 */
#include "game/characters/BasePoolCharacter.h"

#include "engine/core/GameObject.h"
#include "game/characters/CharacterMovement.h"
#include "game/characters/CharacterUseWeapon.h"
#include "game/characters/Health.h"
#include "game/characters/ai/AIBrain.h"

namespace game {

void BasePoolCharacter::Initialization() {
  BaseCharacter::Initialization();
  characterMovement = GetComponent<CharacterMovement>();
  UseWeapon = GetComponent<CharacterUseWeapon>();
  brain = GetComponent<AIBrain>();
  // Comes last, so the movement and weapon are already found when the brain receives this
  // character.
  if (AIBrain* b = brain.Get()) b->Init(this, dataBrain);
}

ZombieIsland* BasePoolCharacter::IslandManager() const {
  return dynamic_cast<ZombieIsland*>(_islandManager.Get());
}

void BasePoolCharacter::SetIslandManager(ZombieIsland* island) {
  _islandManager = island ? island->IslandComponent() : nullptr;
}

void BasePoolCharacter::StartDie(engine::GameObject* attacker) {
  if (AIBrain* b = brain.Get()) b->DeActiveBrain();
  BaseCharacter::StartDie(attacker);
  if (CharacterMovement* m = characterMovement.Get()) m->SetEnableMovement(false);
  if (CharacterUseWeapon* w = UseWeapon.Get()) w->SetActive(false);
}

void BasePoolCharacter::OnDie() {
  // Listeners run before the base deactivates the object, so one that activates it again here
  // would be overruled by the next line.
  OnDieAction.Invoke(gameObject());
  BaseCharacter::OnDie();
}

// Movement and weapon are switched back on, but the brain stopped in StartDie is not restarted
// here.
void BasePoolCharacter::OnRefresh() {
  BaseCharacter::OnRefresh();
  if (CharacterMovement* m = characterMovement.Get()) m->SetEnableMovement(true);
  if (CharacterUseWeapon* w = UseWeapon.Get()) w->SetActive(true);
}

void BasePoolCharacter::SetHealth(int health) {
  // Does nothing before Initialization, which finds the Health.
  if (Health* h = _health.Get()) h->SetMaxHealth(health, true, false);
}

}  // namespace game
