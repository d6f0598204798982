#pragma once

#include <memory>
#include <vector>

#include "engine/data/AssetRef.h"
#include "engine/data/DataAsset.h"
#include "engine/data/Reflection.h"
#include "game/features/tutorial/TutPositionShow.h"
#include "game/features/tutorial/TutorialStep.h"

namespace game {

class TutorialManager;

// A tutorial: when it may start (a trigger kind and the exact value) and its steps, run in order
// (authored as a data asset in data/tutorials/). The manager runs a fresh copy at every start, so
// the run-time fields below start clean each time.
class TutorialStepController : public engine::DataAsset {
 public:
  ENGINE_ASSET(TutorialStepController, engine::DataAsset)
  static void Reflect(engine::TypeBuilder<TutorialStepController>& t) {
    t.Field("id", &TutorialStepController::id)
        .Field("showTutAt", &TutorialStepController::showTutAt)
        .Field("valueToShow", &TutorialStepController::valueToShow)
        .Field("listStep", &TutorialStepController::listStep);
  }

  // ---- authored
  int id = 0;
  TutPositionShow showTutAt = TutPositionShow::HOME_LEVEL_UP;
  int valueToShow = 0;
  std::vector<engine::AssetRef<TutorialStep>> listStep;  // never empty
  // ---- run-time
  int indexCurrentStep = 0;
  TutorialStep* currentStep = nullptr;
  TutorialManager* manager = nullptr;
  bool IsDoneTut = false;
  bool isStarted = false;

  bool OnLoaded(std::string& error) override;

  // Stores the manager, makes this run's copies of the steps, Init on each in order, clears
  // isStarted.
  virtual void Init(TutorialManager* owner);
  // The frame's work: the current step's update, then the next step or the end of the tutorial.
  virtual void UpdateActionController();

  // From the first step: StartStep on it, IsDoneTut cleared, isStarted set.
  void StartStepController();

  int StepCount() const { return static_cast<int>(_steps.size()); }
  TutorialStep* StepAt(int index) const;

 private:
  std::vector<std::shared_ptr<TutorialStep>> _steps;
};

// A run copy of an authored tutorial asset (controller, step or action): same type, same fields.
std::shared_ptr<engine::DataAsset> CopyTutorialAsset(const engine::DataAsset& asset);

}  // namespace game
