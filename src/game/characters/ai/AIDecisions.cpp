/*
 * Answers the yes-or-no questions that decide when a brain changes state. Each Decide goes afresh
 * from the brain to its character, then to a component or the target, and compares what it finds
 * with the asset's authored fields; no answer is remembered. What a missing piece means differs
 * from question to question, so check that case before changing one.
 */
#include "game/characters/ai/AIDecisions.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/characters/BasePoolCharacter.h"
#include "game/characters/CharacterCollectPack.h"
#include "game/characters/CharacterMovement.h"
#include "game/characters/CharacterUseWeapon.h"
#include "game/characters/Health.h"
#include "game/characters/ai/AIBrain.h"

namespace game {

bool AIDecisionCheckHeathState::Decide(AIBrain& brain) const {
  BasePoolCharacter* c = brain.Character();
  Health* h = c ? c->GetHealth() : nullptr;
  return h && h->CurrentHealth() == healthToCheck;
}

bool AIDecisionIsFoundResource::Decide(AIBrain& brain) const {
  BasePoolCharacter* c = brain.Character();
  return c && c->Target;
}

bool AIDecisionIsFullHealth::Decide(AIBrain& brain) const {
  BasePoolCharacter* c = brain.Character();
  Health* h = c ? c->GetHealth() : nullptr;
  return h && h->IsFullHealth();
}

bool AIDecisionIsFullPack::Decide(AIBrain& brain) const {
  BasePoolCharacter* c = brain.Character();
  CharacterCollectPack* pack = c ? c->GetBackPack() : nullptr;
  // A missing pack answers just as a full one would: yes when isfull is true, no when it is false.
  if (!pack) return isfull;
  return pack->IsFull() == isfull;
}

bool AIDecisionIsTargetDie::Decide(AIBrain& brain) const {
  BasePoolCharacter* c = brain.Character();
  engine::Transform* target = c ? c->Target.Get() : nullptr;
  // A target that is already gone is not reported as dead here; AIDecisionIsTargetNotAttackable
  // says yes to that case.
  if (!target) return false;
  Health* h = target->gameObject()->GetComponent<Health>();
  return h && h->CurrentHealth() == 0;
}

bool AIDecisionIsTargetNotAttackable::Decide(AIBrain& brain) const {
  BasePoolCharacter* c = brain.Character();
  engine::Transform* target = c ? c->Target.Get() : nullptr;
  if (!target) return true;
  CharacterUseWeapon* weapon = target->gameObject()->GetComponent<CharacterUseWeapon>();
  // A target without a weapon user counts as attackable.
  return weapon && !weapon->enabled();
}

bool AIDecisionIsTargetOutOfRange::Decide(AIBrain& brain) const {
  BasePoolCharacter* c = brain.Character();
  engine::Transform* target = c ? c->Target.Get() : nullptr;
  if (!target) return true;
  // Strictly greater, so a target exactly at range is still within it.
  return glm::distance(target->position(), brain.transform()->position()) > range;
}

bool AIDecisionTimeInState::Decide(AIBrain& brain) const {
  // With 2 and 4 the answer is no before 2 s and yes from 4 s on. In between it depends on the
  // draw, and as every question draws again, frequent asking makes an early yes likelier. Equal
  // bounds give a fixed time.
  const float limit = brain.world()->random().Range(minTime, maxTime);
  return brain.TimeInThisState >= limit;
}

bool AIDescionIsAllowAttack::Decide(AIBrain& brain) const {
  BasePoolCharacter* c = brain.Character();
  CharacterUseWeapon* weapon = c ? c->UseWeaponComponent() : nullptr;
  return weapon && weapon->IsAttacking == isAllow;
}

bool AIDescionIsReachedTarget::Decide(AIBrain& brain) const {
  BasePoolCharacter* c = brain.Character();
  CharacterMovement* movement = c ? c->Movement() : nullptr;
  // A character that can't move counts as arrived, so a state waiting for arrival isn't held up by
  // it.
  return !movement || movement->IsReachedTarget();
}

}  // namespace game
