#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Reflection.h"
#include "game/characters/ai/BrainStateData.h"

namespace game {

class BasePoolCharacter;

// The state machine of an AI character. Every frame (while active, in a state, and with time
// running) it runs the state's actions and then its transitions, each on its own cadence of game
// time (strictly more than the frequency since the last run: with 0.03 s at 60 fps, every second
// frame), and counts the time spent in the current state.
//
// Transitions reset the time in state; ActiveBrain does not, so a character that comes back keeps
// counting from where its brain stopped.
class AIBrain : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(AIBrain, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<AIBrain>& t) {
    t.Field("stateData", &AIBrain::stateData)
        .Field("isShowLog", &AIBrain::isShowLog)
        .Field("brainActive", &AIBrain::brainActive)
        .Field("ActionsFrequency", &AIBrain::ActionsFrequency)
        .Field("DecisionFrequency", &AIBrain::DecisionFrequency);
  }

  engine::AssetRef<BrainStateData> stateData;
  bool isShowLog = false;
  bool brainActive = true;
  const AIState* CurrentState = nullptr;
  float TimeInThisState = 0.0f;
  float ActionsFrequency = 0.03f;
  float DecisionFrequency = 0.03f;

  BasePoolCharacter* Character() const { return _basePoolCharacter.Get(); }

  virtual void Init(BasePoolCharacter* character, engine::AssetRef<BrainStateData> data);
  virtual void ActiveBrain(const std::string& initState);
  virtual void TransitionToState(const std::string& newStateName);
  virtual void OnExitState();
  virtual void ResetBrain();
  void DeActiveBrain() { brainActive = false; }
  const AIState* FindState(const std::string& stateName) const;

  void Update() override;

 private:
  double _lastActionsUpdate = 0.0;
  double _lastDecisionsUpdate = 0.0;
  engine::Ref<BasePoolCharacter> _basePoolCharacter;
};

}  // namespace game
