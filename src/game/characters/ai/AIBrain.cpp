/*
 * Moves a brain between the named states of its data asset. Init supplies character and graph,
 * ActiveBrain or ResetBrain enters a state, and Update drives it from there. CurrentState points
 * into the asset's state list, so it is valid only while that list stays in place.
 */
#include "game/characters/ai/AIBrain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/characters/BasePoolCharacter.h"

namespace game {

void AIBrain::Init(BasePoolCharacter* character, engine::AssetRef<BrainStateData> data) {
  _basePoolCharacter = character;
  stateData = std::move(data);
}

void AIBrain::ActiveBrain(const std::string& initState) {
  brainActive = true;
  // An empty name just wakes the brain in the state it already had.
  if (initState.empty()) return;
  // Enters without exiting the old state; an unknown name keeps the current one, whereas
  // TransitionToState would drop it.
  if (const AIState* state = FindState(initState)) {
    CurrentState = state;
    state->EnterState(*this);
  }
}

void AIBrain::TransitionToState(const std::string& newStateName) {
  // A transition to the current state is ignored: no exit, no entry, and its time runs on.
  if (CurrentState && CurrentState->StateName == newStateName) return;
  if (CurrentState) {
    CurrentState->ExitState(*this);
    OnExitState();
  }
  CurrentState = FindState(newStateName);
  if (CurrentState) CurrentState->EnterState(*this);
}

void AIBrain::OnExitState() { TimeInThisState = 0.0f; }

void AIBrain::ResetBrain() {
  if (CurrentState) {
    CurrentState->ExitState(*this);
    OnExitState();
  }
  CurrentState = nullptr;
  // The first state listed is the starting one; brainActive is not touched.
  if (stateData && !stateData->States.empty()) {
    CurrentState = &stateData->States.front();
    CurrentState->EnterState(*this);
  }
}

const AIState* AIBrain::FindState(const std::string& stateName) const {
  if (stateData)
    for (const AIState& state : stateData->States)
      if (state.StateName == stateName) return &state;
  if (!stateName.empty())
    engine::Log::Error(
        "You're trying to transition to state '" + stateName + "' in " + gameObject()->name() +
        "'s AI Brain, but no state of this name exists. Make sure your states are named properly, "
        "and that your transitions states match existing states.");
  return nullptr;
}

void AIBrain::Update() {
  if (!brainActive || !CurrentState || engine::Time::timeScale() == 0.0f) return;
  const double now = engine::Time::time();
  if (now - _lastActionsUpdate > ActionsFrequency) {
    CurrentState->PerformActions(*this);
    _lastActionsUpdate = now;
  }
  // An action may have left the brain without a state (a transition to an unknown name).
  if (CurrentState && now - _lastDecisionsUpdate > DecisionFrequency) {
    CurrentState->EvaluateTransitions(*this);
    _lastDecisionsUpdate = now;
  }
  // Added after the transitions, so a state entered in this frame already counts the frame: at 60
  // fps it ends at about 0.017 s, not 0.
  TimeInThisState += engine::Time::deltaTime();
}

}  // namespace game
