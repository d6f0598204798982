#pragma once

#include <cstdint>

#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "game/ui/AbsUICanvas.h"

namespace game {

// The revive screen (key REVIVE) the gameplay driver opens when the player dies. While it is up
// the game clock stands still (time scale 0). The player either watches a rewarded ad and comes
// back with the backpack's load, or declines and comes back with an empty backpack; the decline
// button appears only after 2 seconds of real time. Closing puts the time scale back to 1.
//
// An ad result counts only for the showing it was asked in: one that arrives after the screen
// closed (or after it was shown again for a later death) revives nobody.
class UI_Revive : public AbsUICanvas {
 public:
  ENGINE_COMPONENT(UI_Revive, AbsUICanvas)
  static void Reflect(engine::TypeBuilder<UI_Revive>& t) {
    t.Field("btnWatchAds", &UI_Revive::btnWatchAds).Field("btnNoThanks", &UI_Revive::btnNoThanks);
  }

  static constexpr double kNoThanksDelaySeconds = 2.0;
  static constexpr const char* kPlacementText = "Revive";

  // ---- authored
  engine::Ref<engine::Button> btnWatchAds;
  engine::Ref<engine::Button> btnNoThanks;  // the decline

  // Wires the decline button to OnClickNoThanks and the watch button to OnClickWatchAds.
  void StartLayer() override;
  // Hides the decline button for 2 s of real time, then stops the game clock.
  void ShowLayer() override;
  // The rewarded ad (placement "Revive"); no ad ready: the "Oops!" popup and the screen stays.
  void OnClickWatchAds();
  // Only a reward revives (with the load), then the screen closes; otherwise it stays up.
  void OnWatchAdsDone(bool isDone);
  // Revives without the load, then closes.
  void OnClickNoThanks();
  // The layer base's close, then time scale 1.
  void Close() override;
  void DestroyLayer() override;
  void OnDestroy() override;

 private:
  engine::Task ShowNoThanksLater();
  void RestoreClock();

  engine::TaskHandle _noThanksLock;
  engine::EventSubscription _watchClick;
  engine::EventSubscription _noThanksClick;
  // Counts the showings (and closings): an ad result carries the value of its request.
  std::uint32_t _showing = 0;
  bool _open = false;
  bool _clockStopped = false;
};

}  // namespace game
