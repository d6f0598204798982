/*
 * Holds the game clock still while the player chooses how to come back, and releases it on close
 * or destruction. Both choices call GameManager::ReviveCharacter and then Close, which clears
 * _open so that a second click or a late ad result does nothing. ShowLayer and Close both advance
 * _showing, so an ad callback can tell its own showing from a later one.
 */
#include "game/screens/UI_Revive.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/screens/ClickTo.h"
#include "game/services/RewardedAdRequest.h"
#include "game/world/GameManager.h"

namespace game {

void UI_Revive::StartLayer() {
  AbsUICanvas::StartLayer();
  _noThanksClick = ClickTo(btnNoThanks, this, &UI_Revive::OnClickNoThanks);
  _watchClick = ClickTo(btnWatchAds, this, &UI_Revive::OnClickWatchAds);
}

void UI_Revive::ShowLayer() {
  AbsUICanvas::ShowLayer();
  ++_showing;
  _open = true;
  // Without this, a wait left from an earlier showing could reveal the decline button too early in
  // this one.
  _noThanksLock.Stop();
  _noThanksLock = StartCoroutine(ShowNoThanksLater());
  world()->time().timeScale = 0.0;
  _clockStopped = true;
}

engine::Task UI_Revive::ShowNoThanksLater() {
  engine::GameObject* decline = btnNoThanks ? btnNoThanks->gameObject() : nullptr;
  if (decline) decline->SetActive(false);
  // The wait must run on real time: the time scale is 0 by now, so game time does not advance.
  co_await engine::WaitForSecondsRealtime(kNoThanksDelaySeconds);
  if (engine::GameObject* again = btnNoThanks ? btnNoThanks->gameObject() : nullptr) again->SetActive(true);
}

void UI_Revive::OnClickWatchAds() {
  if (!_open) return;
  engine::Ref<UI_Revive> self(this);
  const std::uint32_t showing = _showing;
  RewardedAdRequest::Request(this, kPlacementText, RewardPlacement::Revive, [self, showing](bool isDone) {
    UI_Revive* me = self.Get();
    // Late: the screen closed, or shows for another death, since the ad was asked for.
    if (!me || !me->_open || me->_showing != showing) return;
    me->OnWatchAdsDone(isDone);
  });
}

void UI_Revive::OnWatchAdsDone(bool isDone) {
  if (!isDone || !_open) return;
  if (GameManager* gm = GameManager::Instance()) gm->ReviveCharacter(true);
  Close();
}

void UI_Revive::OnClickNoThanks() {
  if (!_open) return;
  if (GameManager* gm = GameManager::Instance()) gm->ReviveCharacter(false);
  Close();
}

void UI_Revive::Close() {
  _open = false;
  ++_showing;
  AbsUICanvas::Close();
  RestoreClock();
}

void UI_Revive::RestoreClock() {
  // Close, DestroyLayer and OnDestroy can all run for one showing. The flag lets only the first
  // write the scale, so a later call cannot overwrite a value set since.
  if (!_clockStopped) return;
  _clockStopped = false;
  if (engine::World* w = world()) w->time().timeScale = 1.0;
}

void UI_Revive::DestroyLayer() {
  AbsUICanvas::DestroyLayer();
  RestoreClock();
}

void UI_Revive::OnDestroy() {
  _watchClick.Reset();
  _noThanksClick.Reset();
  RestoreClock();
}

}  // namespace game
