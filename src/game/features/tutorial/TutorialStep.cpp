/*
 * Runs a step's actions one at a time, on copies private to this run. Init builds the copies,
 * StartStep enters the first, and UpdateStep moves along the list until indexAction reaches
 * ActionCount(). currentAction is a raw pointer into _actions, so it must not outlive a rebuild of
 * that list by Init.
 */
#include "game/features/tutorial/TutorialStep.h"

#include <string>

#include "engine/core/Log.h"
#include "game/features/tutorial/TutorialStepController.h"

namespace game {

bool TutorialStep::OnLoaded(std::string& error) {
  for (size_t i = 0; i < listAction.size(); ++i)
    if (!listAction[i]) {
      error = "/listAction/" + std::to_string(i) + ": an action may not be null";
      return false;
    }
  return true;
}

void TutorialStep::Init(TutorialStepController* owner, TutorialManager* manager) {
  (void)manager;
  controller = owner;
  indexAction = 0;
  currentAction = nullptr;
  _actions.clear();
  for (const auto& authored : listAction) {
    auto copy = std::static_pointer_cast<TutorialAction>(CopyTutorialAsset(*authored));
    copy->SetActionName(authored.path());
    copy->SetStep(this);
    _actions.push_back(std::move(copy));
  }
  // A second pass, so that all copies exist before the first Init runs.
  for (const auto& action : _actions) action->Init();
}

TutorialAction* TutorialStep::ActionAt(int index) const {
  return index >= 0 && index < ActionCount() ? _actions[static_cast<size_t>(index)].get() : nullptr;
}

void TutorialStep::StartStep() {
  if (_actions.empty()) {
    engine::Log::Error(kEmptyStepError);
    indexAction = 0;
    currentAction = nullptr;
    return;
  }
  indexAction = 0;
  currentAction = _actions.front().get();
  currentAction->OnEnterAction();
}

void TutorialStep::UpdateStep() {
  TutorialAction* action = currentAction;
  if (!action) return;
  action->UpdateAction();
  // An action that called EndStep from its own update is no longer current; going on could exit it
  // twice.
  if (!action->isDoneAction || action != currentAction) return;
  ++indexAction;
  action->OnExitAction();
  if (indexAction < ActionCount()) {
    currentAction = ActionAt(indexAction);
    // Entered now but first updated at the next UpdateStep, so one call finishes at most one
    // action this way.
    currentAction->OnEnterAction();
  } else {
    currentAction = nullptr;
  }
}

void TutorialStep::EndStep() {
  TutorialAction* action = currentAction;
  // Makes CheckIfStepDone true: with 4 actions, 4 >= 4.
  indexAction = ActionCount();
  currentAction = nullptr;
  if (action && action->isStartAction) action->OnExitAction();
}

}  // namespace game
