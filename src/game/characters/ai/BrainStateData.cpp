/*
 * Runs one state of a character's brain. A state passes the brain to its actions and decisions on
 * entering, on leaving and while active, and EvaluateTransitions turns a transition's combined
 * answer into a TransitionToState call. The methods are const, so whatever changes during a run
 * lives in the brain or behind the references, not in the state.
 */
#include "game/characters/ai/BrainStateData.h"

#include "engine/core/Log.h"
#include "game/characters/ai/AIBrain.h"

namespace game {

bool AITransition::GetResult(AIBrain& brain) const {
  switch (transitionType) {
    case TransitionType::AND:
      // A null decision counts as false here, so it sends an AND transition to its FalseState,
      // while OR merely skips it.
      for (const auto& decision : Decisions)
        if (!decision || !decision->Decide(brain)) return false;
      return true;
    case TransitionType::OR:
      for (const auto& decision : Decisions)
        if (decision && decision->Decide(brain)) return true;
      return false;
  }
  return false;
}

void AIState::EnterState(AIBrain& brain) const {
  for (const auto& action : Actions)
    if (action) action->OnEnterState(brain);
  for (const AITransition& transition : Transitions)
    for (const auto& decision : transition.Decisions)
      if (decision) decision->OnEnterState(brain);
}

void AIState::ExitState(AIBrain& brain) const {
  for (const auto& action : Actions)
    if (action) action->OnExitState(brain);
  for (const AITransition& transition : Transitions)
    for (const auto& decision : transition.Decisions)
      if (decision) decision->OnExitState(brain);
}

void AIState::PerformActions(AIBrain& brain) const {
  for (const auto& action : Actions) {
    if (!action) {
      engine::Log::Error("An action is null.");
      continue;
    }
    action->PerformAction(brain);
  }
}

void AIState::EvaluateTransitions(AIBrain& brain) const {
  // The walk goes on over this state's transitions even when one has moved the brain elsewhere;
  // the state stays alive inside the shared brain data, so reading it on is safe.
  for (const AITransition& transition : Transitions) {
    // Needed because an AND over an empty list yields true and would otherwise move the brain to
    // TrueState at every evaluation.
    if (transition.Decisions.empty()) continue;
    if (transition.GetResult(brain)) {
      if (!transition.TrueState.empty()) brain.TransitionToState(transition.TrueState);
    } else if (!transition.FalseState.empty()) {
      brain.TransitionToState(transition.FalseState);
    }
  }
}

}  // namespace game
