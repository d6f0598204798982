#pragma once

#include <string>

#include "engine/data/DataAsset.h"
#include "engine/data/Reflection.h"

namespace game {

class TutorialStep;

// One small piece of a tutorial step (highlight a button, wait for a layer to close, wait some
// seconds, drop a booster...). Actions are authored data assets (data/tutorials/actions/); the
// tutorial runs its own copy of each one, made at every start, so the flags below never leak from
// one run into the next.
//
// The step drives it: OnEnterAction when it becomes current, then every frame UpdateAction
// (FirstTimeUpdateAction once, then RunUpdateAction), and OnExitAction right after the frame in
// which it was found done. Overrides of OnEnterAction/OnExitAction call the base first; whatever
// an action subscribes to on entry it unsubscribes on exit.
class TutorialAction : public engine::DataAsset {
 public:
  ENGINE_ASSET(TutorialAction, engine::DataAsset)
  static void Reflect(engine::TypeBuilder<TutorialAction>&) {}

  // ---- run-time flags
  bool isDoneAction = false;
  bool firstTimeUpdateAction = false;
  bool isStartAction = false;

  // Once per tutorial start, for every action of every step, before the first step starts.
  virtual void Init() {}
  // Clears the done and first-update flags, marks the action entered, logs "Enter Action :<name>".
  virtual void OnEnterAction();
  // Clears the first-update and entered flags, logs "Exit Action :<name>".
  virtual void OnExitAction();
  virtual void RunUpdateAction() {}
  virtual void FirstTimeUpdateAction() {}

  // Nothing unless entered; the first-update hook on the first frame, then the run hook.
  void UpdateAction();

  // The authored asset this copy was made from (its path), for the log.
  const std::string& actionName() const { return _name; }
  void SetActionName(std::string name) { _name = std::move(name); }
  // The step running this copy (set by the step's Init).
  TutorialStep* step() const { return _step; }
  void SetStep(TutorialStep* step) { _step = step; }

 private:
  std::string _name;
  TutorialStep* _step = nullptr;
};

}  // namespace game
