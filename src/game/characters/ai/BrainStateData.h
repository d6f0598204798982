#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/AssetRef.h"
#include "engine/data/DataAsset.h"
#include "engine/data/Reflection.h"
#include "game/characters/ai/AIAction.h"
#include "game/characters/ai/AIDecision.h"

namespace game {

class AIBrain;

// One way out of a state: its decisions combined with AND or OR lead to TrueState or FalseState
// (an empty name means no move on that outcome). A transition without decisions never fires.
struct AITransition {
  ENGINE_STRUCT(AITransition)
  enum class TransitionType : std::int32_t { AND = 0, OR = 1 };
  static void Reflect(engine::TypeBuilder<AITransition>& t) {
    t.Field("transitionType", &AITransition::transitionType)
        .Field("Decisions", &AITransition::Decisions)
        .Field("TrueState", &AITransition::TrueState)
        .Field("FalseState", &AITransition::FalseState);
  }

  TransitionType transitionType = TransitionType::AND;
  std::vector<engine::AssetRef<AIDecision>> Decisions;
  std::string TrueState;
  std::string FalseState;

  // AND stops asking at the first false, OR at the first true; an unknown type is false.
  bool GetResult(AIBrain& brain) const;
};

// A named state of a brain: what it does while in it and how it leaves it.
struct AIState {
  ENGINE_STRUCT(AIState)
  static void Reflect(engine::TypeBuilder<AIState>& t) {
    t.Field("StateName", &AIState::StateName)
        .Field("Actions", &AIState::Actions)
        .Field("Transitions", &AIState::Transitions);
  }

  std::string StateName;
  // A null entry is logged at every tick and skipped.
  std::vector<engine::AssetRef<AIAction>> Actions;
  std::vector<AITransition> Transitions;

  virtual ~AIState() = default;
  virtual void EnterState(AIBrain& brain) const;
  virtual void ExitState(AIBrain& brain) const;
  virtual void PerformActions(AIBrain& brain) const;
  // Every transition in order, even after one has fired (see AIBrain).
  virtual void EvaluateTransitions(AIBrain& brain) const;
};

// The states of one kind of character (data/brains/*.json).
class BrainStateData : public engine::DataAsset {
 public:
  ENGINE_ASSET(BrainStateData, engine::DataAsset)
  static void Reflect(engine::TypeBuilder<BrainStateData>& t) { t.Field("States", &BrainStateData::States); }

  std::vector<AIState> States;
};

}  // namespace game
