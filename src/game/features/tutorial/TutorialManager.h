#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Reflection.h"
#include "game/features/tutorial/TutPositionShow.h"
#include "game/features/tutorial/TutorialStepController.h"
#include "game/foundation/SingletonComponent.h"

namespace game {

class IslandManager;

// The tutorial driver of the gameplay scene. It listens to the triggers gameplay announces
// (TutorialRequests), starts the first tutorial of its list that the trigger allows, drives it once
// per frame (also while the game's time scale is 0) and records a finished tutorial in the
// key-value store, so that it never runs again. While a tutorial runs the overlay layer TUTORIAL is
// shown. Only the done-keys are saved: a tutorial cut short by quitting starts again from its first
// step at its next trigger.
class TutorialManager : public SingletonComponent<TutorialManager> {
 public:
  ENGINE_COMPONENT(TutorialManager, SingletonComponent<TutorialManager>)
  static void Reflect(engine::TypeBuilder<TutorialManager>& t) {
    t.Field("listTutorialController", &TutorialManager::listTutorialController);
  }

  // The done-key format; {0} is the tutorial id in decimal.
  static constexpr const char* KEY_IS_DONE_THIS_TUTORIAL = "KEY_IS_DONE_THIS_TUTORIAL_{0}";

  // ---- authored: every tutorial, in priority order
  std::vector<engine::AssetRef<TutorialStepController>> listTutorialController;
  // ---- state
  // The island that was current when the running tutorial started.
  engine::Ref<IslandManager> IslandLogTut;

  // Starts the first allowed tutorial of the list (at most one): overlay shown, a fresh copy
  // initialised and started at its first step, the current island noted.
  void RequestTut(TutPositionShow showTutAt, int value);
  // Not done, and the trigger kind and value match exactly.
  static bool IsAllowShowThisTut(const TutorialStepController& data, TutPositionShow showTutAt, int value);
  // Whether the done-key of `id` is in the store.
  static bool IsThisTutDone(int id);
  // Writes 1 under the done-key of `id` unless it is there.
  static void SetThisTutDone(int id);
  static std::string DoneKey(int id);
  // The running tutorial counts as finished for later starts; it keeps running now.
  void MarkThisTutDoneBeforeStepEnd();
  // The running tutorial's last step finished: done-key written, overlay hidden.
  void IsDoneCurrentTut();
  // Abandons the running tutorial: nothing saved, overlay hidden.
  void StopThisTut();

  // The tutorial being driven (also after it finished, until the next start or stop).
  TutorialStepController* CurrentTut() const { return currentTutorial.get(); }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  std::shared_ptr<TutorialStepController> currentTutorial;
  engine::EventSubscription _request;
};

}  // namespace game
