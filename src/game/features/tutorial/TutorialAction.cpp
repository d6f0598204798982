/*
 * Keeps the flags that gate an action's updates: entering arms UpdateAction, exiting disarms it,
 * and the first-update hook runs once per entry, just before the run hook in the same call.
 */
#include "game/features/tutorial/TutorialAction.h"

#include "engine/core/Log.h"

namespace game {

void TutorialAction::OnEnterAction() {
  isDoneAction = false;
  firstTimeUpdateAction = false;
  isStartAction = true;
  engine::Log::Info("Enter Action :" + _name);
}

void TutorialAction::OnExitAction() {
  firstTimeUpdateAction = false;
  isStartAction = false;
  engine::Log::Info("Exit Action :" + _name);
}

void TutorialAction::UpdateAction() {
  if (!isStartAction) return;
  if (!firstTimeUpdateAction) {
    firstTimeUpdateAction = true;
    FirstTimeUpdateAction();
  }
  RunUpdateAction();
}

}  // namespace game
