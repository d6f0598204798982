/*
 * Walks a tutorial through its steps and supplies the copying that keeps run-time state out of the
 * authored assets. Init has to come before StartStepController, and that before the per-frame
 * updates, which do nothing until isStarted is set. The end of the last step is reported to the
 * manager.
 */
#include "game/features/tutorial/TutorialStepController.h"

#include <string>

#include "engine/data/CloneMap.h"
#include "engine/data/TypeInfo.h"
#include "engine/data/TypeRegistry.h"
#include "game/features/tutorial/TutorialManager.h"

namespace game {

// Goes by the asset's registered type, not the static DataAsset, which is why callers can
// static-cast the result back to the class they passed in.
std::shared_ptr<engine::DataAsset> CopyTutorialAsset(const engine::DataAsset& asset) {
  const engine::TypeInfo* type = engine::TypeRegistry::Of(&asset);
  std::shared_ptr<engine::DataAsset> copy = type->CreateAsset();
  engine::CloneMap map;
  type->CopyFields(copy.get(), &asset, map);
  return copy;
}

bool TutorialStepController::OnLoaded(std::string& error) {
  if (listStep.empty()) {
    error = "/listStep: a tutorial needs at least one step";
    return false;
  }
  for (size_t i = 0; i < listStep.size(); ++i)
    if (!listStep[i]) {
      error = "/listStep/" + std::to_string(i) + ": a step may not be null";
      return false;
    }
  return true;
}

void TutorialStepController::Init(TutorialManager* owner) {
  manager = owner;
  _steps.clear();
  for (const auto& authored : listStep)
    _steps.push_back(std::static_pointer_cast<TutorialStep>(CopyTutorialAsset(*authored)));
  for (const auto& step : _steps) step->Init(this, owner);
  isStarted = false;
}

TutorialStep* TutorialStepController::StepAt(int index) const {
  return index >= 0 && index < StepCount() ? _steps[static_cast<size_t>(index)].get() : nullptr;
}

void TutorialStepController::StartStepController() {
  indexCurrentStep = 0;
  currentStep = StepAt(0);
  if (currentStep) currentStep->StartStep();
  IsDoneTut = false;
  isStarted = true;
}

void TutorialStepController::UpdateActionController() {
  if (!isStarted || IsDoneTut) return;
  TutorialStep* step = currentStep;
  if (!step) return;
  step->UpdateStep();
  // An action may have stopped or replaced this tutorial from inside its update.
  if (!isStarted || IsDoneTut || step != currentStep || !step->CheckIfStepDone()) return;
  ++indexCurrentStep;
  // StepAt returns null past the end: with 2 steps, index 1 yields the second step and index 2
  // ends the tutorial.
  if (TutorialStep* next = StepAt(indexCurrentStep)) {
    currentStep = next;
    next->StartStep();
    return;
  }
  // Set before the call, so the manager can keep this finished copy while further updates return
  // at the top.
  IsDoneTut = true;
  if (manager) manager->IsDoneCurrentTut();
}

}  // namespace game
