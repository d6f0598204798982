/*
 * Turns the brain's callbacks into orders to its character: entering a state clears the target or
 * sets a walking goal once, while action ticks look for a target or chase it. Whatever must last
 * is kept in the character, and a missing character or movement makes an action do nothing.
 */
#include "game/characters/ai/AIActions.h"

#include <string>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/characters/BasePoolCharacter.h"
#include "game/characters/CharacterMovement.h"
#include "game/characters/ZombieResource.h"
#include "game/characters/ai/AIBrain.h"

namespace game {

void AIActionClearTarget::OnEnterState(AIBrain& brain) const {
  AIAction::OnEnterState(brain);
  if (BasePoolCharacter* c = brain.Character()) c->ClearOldTarget();
}

void AIActionFindResource::OnEnterState(AIBrain& brain) const {
  AIAction::OnEnterState(brain);
  if (BasePoolCharacter* c = brain.Character()) c->ClearOldTarget();
}

void AIActionFindResource::PerformAction(AIBrain& brain) const {
  BasePoolCharacter* c = brain.Character();
  // Asks only while there is no target, so a choice stands until it is cleared or its object is
  // gone.
  if (c && !c->Target) c->GetTarget();
}

void AIActionMoveToTarget::PerformAction(AIBrain& brain) const {
  BasePoolCharacter* c = brain.Character();
  engine::Transform* target = c ? c->Target.Get() : nullptr;
  if (!target) return;
  if (brain.isShowLog)
    engine::Log::Error("target " + std::to_string(target->gameObject()->GetInstanceId().index));
  CharacterMovement* movement = c->Movement();
  if (!movement) return;
  // Height counts in this distance. With minCloseToTarget 1.0, a target 0.8 away switches movement
  // off; at 1.2 it is switched on again and given the target's current position, so a moving
  // target is followed.
  if (glm::distance(brain.transform()->position(), target->position()) <= c->minCloseToTarget) {
    movement->SetEnableMovement(false);
  } else {
    movement->SetEnableMovement(true);
    movement->MovePosition(target->position());
  }
}

void AIActionResourceZombieMoveAround::OnEnterState(AIBrain& brain) const {
  if (auto* zombie = dynamic_cast<ZombieResource*>(brain.Character())) zombie->MoveAround();
}

void AIActionStopMoving::OnEnterState(AIBrain& brain) const {
  BasePoolCharacter* c = brain.Character();
  // Its own position becomes the goal; the movement's enabled switch stays as it is.
  if (CharacterMovement* movement = c ? c->Movement() : nullptr)
    movement->MovePosition(brain.transform()->position());
}

}  // namespace game
