#pragma once

#include <memory>
#include <vector>

#include "engine/data/AssetRef.h"
#include "engine/data/DataAsset.h"
#include "engine/data/Reflection.h"
#include "game/features/tutorial/TutorialAction.h"

namespace game {

class TutorialManager;
class TutorialStepController;

// One step of a tutorial: its actions, run one after another (authored as a data asset in
// data/tutorials/steps/). The running tutorial holds its own copy of the step and of every action.
class TutorialStep : public engine::DataAsset {
 public:
  ENGINE_ASSET(TutorialStep, engine::DataAsset)
  static void Reflect(engine::TypeBuilder<TutorialStep>& t) {
    t.Field("listAction", &TutorialStep::listAction);
  }

  static constexpr const char* kEmptyStepError = "Can start this step cause list action have no action";

  // ---- authored
  std::vector<engine::AssetRef<TutorialAction>> listAction;
  // ---- run-time
  TutorialStepController* controller = nullptr;
  int indexAction = 0;
  TutorialAction* currentAction = nullptr;

  bool OnLoaded(std::string& error) override;

  // Stores the controller, makes this run's copies of the actions and calls Init() on each.
  virtual void Init(TutorialStepController* owner, TutorialManager* manager);
  // The current action's update; a finished action is exited and the next one entered at once.
  virtual void UpdateStep();

  // The first action becomes current and is entered (an empty step logs and counts as finished).
  void StartStep();
  bool CheckIfStepDone() const { return indexAction >= ActionCount(); }
  // Ends the step now: the current action is exited and no further action of it runs.
  void EndStep();

  int ActionCount() const { return static_cast<int>(_actions.size()); }
  TutorialAction* ActionAt(int index) const;

 private:
  std::vector<std::shared_ptr<TutorialAction>> _actions;
};

}  // namespace game
