#pragma once

#include "engine/data/DataAsset.h"
#include "engine/data/Reflection.h"

namespace game {

class AIBrain;

// A question a brain's transition asks (data/brains/decisions/). Shared like actions: no
// per-character memory. The base answers false.
class AIDecision : public engine::DataAsset {
 public:
  ENGINE_ASSET(AIDecision, engine::DataAsset)
  static void Reflect(engine::TypeBuilder<AIDecision>&) {}

  virtual bool Decide(AIBrain& brain) const {
    (void)brain;
    return false;
  }
  virtual void Initialization() const {}
  virtual void OnEnterState(AIBrain& brain) const { (void)brain; }
  virtual void OnExitState(AIBrain& brain) const { (void)brain; }
};

}  // namespace game
