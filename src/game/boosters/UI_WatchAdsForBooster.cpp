/*
 * Offers one booster at a time and starts it after an ad or a free tap. ShowUpData fills the board
 * and keeps a callback; the button leads to Grant, directly or through the ad request, and Grant
 * asks that callback before it starts the booster. _shown numbers each filling, so a late ad
 * result can tell whether the board still shows its offer.
 */
#include "game/boosters/UI_WatchAdsForBooster.h"

#include "game/boosters/BoosterManager.h"
#include "game/characters/CharacterMovementController.h"
#include "game/foundation/StringFormat.h"
#include "game/screens/UI_InGame.h"
#include "game/services/RewardedAdRequest.h"
#include "game/ui/text/Localization.h"

namespace game {

void UI_WatchAdsForBooster::StartLayer(UI_InGame* manager) {
  BaseInGameBoard::StartLayer(manager);
  _click = {};
  if (engine::Button* button = btnOnclick.Get())
    _click = button->onClick.Subscribe([this] { OnClickWatchAds(); });
}

void UI_WatchAdsForBooster::ShowLayer() {
  BaseInGameBoard::ShowLayer();
  // The joystick is listened to only between ShowLayer and Close, so touching it while the board
  // is closed does not call Close again.
  _joystickDown = {};
  UI_InGame* hud = baseBoardManager.Get();
  if (CharacterMovementController* joystick = hud ? hud->GetMovementController() : nullptr)
    _joystickDown = joystick->OnPointerDownEvent.Subscribe([this] { Close(); });
}

void UI_WatchAdsForBooster::Close() {
  BaseInGameBoard::Close();
  _joystickDown = {};
}

void UI_WatchAdsForBooster::ShowUpData(int boosterId, WatchDone onWatchVideoDone) {
  id = boosterId;
  OnWatchAdDoneAct = std::move(onWatchVideoDone);
  // Forgets the pick-up of the previous filling, so that LateUpdate does not close a board filled
  // by id alone because of it.
  _offer = {};
  ++_shown;
  const AllBoosterData* table = datas.Get();
  const BoosterData* row = table ? table->GetById(id) : nullptr;
  if (engine::Text* title = txtTittle.Get())
    title->text = row ? Localization::TextOr(StringFormat::Format("booster.name.{0}", id), row->nameBooster)
                      : std::string();
  if (engine::Text* time = txtActiveTime.Get())
    time->text =
        Localization::TextOr("booster.activate", kActiveTimeText, row ? row->activeLivingTimeBySecond : 0);
  if (engine::Image* avatar = imgAvatar.Get()) {
    const BoosterOnMapImageData* looks = _imageData.Get();
    avatar->sprite = looks ? looks->GetSpriteById(id) : std::string();
    avatar->SetEnabled(!avatar->sprite.empty());
    avatar->SetNativeSize();
  }
}

void UI_WatchAdsForBooster::ShowUpData(const BoosterItem::Offer& offer) {
  const BoosterItem* item = offer.Get();
  // The callback holds its own copy of the offer and looks the pick-up up again when it runs,
  // since the pick-up may leave the map during the ad. For one already gone, the board is filled
  // with id 0 and the callback answers false.
  ShowUpData(item ? item->GetId() : 0, [offer] {
    BoosterItem* pickUp = offer.Get();
    return pickUp && pickUp->OnWatchAdsDone();
  });
  // Must follow the call above, which clears _offer.
  _offer = offer;
}

// The state stays until the next call; filling the board does not reset it.
void UI_WatchAdsForBooster::SetFreeState(bool isFree) {
  isFreeThisTime = isFree;
  for (const auto& mark : objsWatchAds)
    if (engine::GameObject* go = mark.Get()) go->SetActive(!isFree);
}

void UI_WatchAdsForBooster::OnClickWatchAds() {
  if (isFreeThisTime) {
    OnWatchAdsDone(false);
    return;
  }
  // The ad's result belongs to the offer on the board now, whatever the board shows by then.
  RewardedAdRequest::Request(this, kPlacementText, RewardPlacement::Booster,
                             [this, boosterId = id, done = OnWatchAdDoneAct, shown = _shown](bool) {
                               Grant(boosterId, done, shown);
                             });
}

void UI_WatchAdsForBooster::OnWatchAdsDone(bool isDone) {
  (void)isDone;
  Grant(id, OnWatchAdDoneAct, _shown);
}

void UI_WatchAdsForBooster::Grant(int boosterId, const WatchDone& done, std::uint64_t shown) {
  // A missing callback counts as granted. Otherwise it runs before the booster starts, and its
  // false stops the start.
  const bool granted = !done || done();
  if (granted)
    if (BoosterManager* manager = BoosterManager::Instance()) manager->ActiveBooster(boosterId);
  // If the ad was requested at filling 3 and the board has since been refilled as 4, the booster
  // of filling 3 is still handled, but the board stays open for the newer offer.
  if (shown == _shown && isShowing) Close();
}

void UI_WatchAdsForBooster::LateUpdate() {
  if (isShowing && _offer.item && !_offer.IsLiving()) Close();
}

}  // namespace game
