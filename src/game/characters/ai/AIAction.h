#pragma once

#include "engine/data/DataAsset.h"
#include "engine/data/Reflection.h"

namespace game {

class AIBrain;

// Something a character does while its brain is in a state. Actions are shared data assets
// (data/brains/actions/), used by every brain that lists them, so they keep no per-character
// memory: all they need they read from the brain and its character.
class AIAction : public engine::DataAsset {
 public:
  ENGINE_ASSET(AIAction, engine::DataAsset)
  static void Reflect(engine::TypeBuilder<AIAction>&) {}

  // Each action tick of the brain.
  virtual void PerformAction(AIBrain& brain) const { (void)brain; }
  virtual void Initialization() const {}
  virtual void OneTimeAction(AIBrain& brain) const { (void)brain; }
  // On entering the state; by default the one-time action.
  virtual void OnEnterState(AIBrain& brain) const { OneTimeAction(brain); }
  virtual void OnExitState(AIBrain& brain) const { (void)brain; }
};

}  // namespace game
