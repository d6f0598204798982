#pragma once

#include "engine/data/Reflection.h"
#include "game/characters/ai/AIAction.h"

namespace game {

// The actions brains are authored from (data/brains/actions/). An action about the target does
// nothing while the character has none.

class AIActionClearTarget : public AIAction {
 public:
  ENGINE_ASSET(AIActionClearTarget, AIAction)
  static void Reflect(engine::TypeBuilder<AIActionClearTarget>&) {}
  void OnEnterState(AIBrain& brain) const override;
};

// Clears the target on entry; while without one, asks the character to choose (survivors).
class AIActionFindResource : public AIAction {
 public:
  ENGINE_ASSET(AIActionFindResource, AIAction)
  static void Reflect(engine::TypeBuilder<AIActionFindResource>&) {}
  void OnEnterState(AIBrain& brain) const override;
  void PerformAction(AIBrain& brain) const override;
};

// A named placeholder of authored graphs: does nothing.
class AIActionMoveToBase : public AIAction {
 public:
  ENGINE_ASSET(AIActionMoveToBase, AIAction)
  static void Reflect(engine::TypeBuilder<AIActionMoveToBase>&) {}
  void OnEnterState(AIBrain&) const override {}
};

// Walks to the target until within the character's minCloseToTarget, then stands.
class AIActionMoveToTarget : public AIAction {
 public:
  ENGINE_ASSET(AIActionMoveToTarget, AIAction)
  static void Reflect(engine::TypeBuilder<AIActionMoveToTarget>&) {}
  void OnEnterState(AIBrain&) const override {}
  void PerformAction(AIBrain& brain) const override;
};

// A zombie walks to a random point round its spawn point on entry.
class AIActionResourceZombieMoveAround : public AIAction {
 public:
  ENGINE_ASSET(AIActionResourceZombieMoveAround, AIAction)
  static void Reflect(engine::TypeBuilder<AIActionResourceZombieMoveAround>&) {}
  void OnEnterState(AIBrain& brain) const override;
};

// Stops where it stands on entry.
class AIActionStopMoving : public AIAction {
 public:
  ENGINE_ASSET(AIActionStopMoving, AIAction)
  static void Reflect(engine::TypeBuilder<AIActionStopMoving>&) {}
  void OnEnterState(AIBrain& brain) const override;
};

}  // namespace game
