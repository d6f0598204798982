#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boosters/BoosterData.h"
#include "game/boosters/BoosterItem.h"
#include "game/boosters/BoosterOnMapImageData.h"
#include "game/screens/BaseInGameBoard.h"

namespace game {

// The HUD board that offers a booster pick-up for a rewarded ad: its name, its duration, its
// icon and the watch button. A watched ad (or any ad result, and a tap on the free board the
// tutorial shows) makes the pick-up leave the map and starts the booster, then the board closes.
// Touching the joystick closes the board.
//
// Opened from a HUD slot with ShowUpData(slot.Offer()): the board keeps that pick-up's drop, so
// the ad grants that very pick-up, and nothing once it has left the map (it expired meanwhile);
// the board closes itself when its pick-up leaves the map while it is open.
class UI_WatchAdsForBooster : public BaseInGameBoard {
 public:
  ENGINE_COMPONENT(UI_WatchAdsForBooster, BaseInGameBoard)
  static void Reflect(engine::TypeBuilder<UI_WatchAdsForBooster>& t) {
    t.Field("txtTittle", &UI_WatchAdsForBooster::txtTittle)
        .Field("txtActiveTime", &UI_WatchAdsForBooster::txtActiveTime)
        .Field("btnOnclick", &UI_WatchAdsForBooster::btnOnclick)
        .Field("imgAvatar", &UI_WatchAdsForBooster::imgAvatar)
        .Field("datas", &UI_WatchAdsForBooster::datas)
        .Field("_imageData", &UI_WatchAdsForBooster::_imageData)
        .Field("objsWatchAds", &UI_WatchAdsForBooster::objsWatchAds);
  }

  static constexpr const char* kPlacementText = "UIBooster";
  static constexpr const char* kActiveTimeText = "  ACTIVATE \n<size=55%>{0}sec";

  // What the HUD runs when the ad is done: the pick-up leaves the map and its use is stamped.
  // It answers whether the pick-up was still there; false grants nothing.
  using WatchDone = std::function<bool()>;

  engine::Ref<engine::Text> txtTittle;
  engine::Ref<engine::Text> txtActiveTime;
  engine::Ref<engine::Button> btnOnclick;
  engine::Ref<engine::Image> imgAvatar;
  engine::AssetRef<AllBoosterData> datas;
  engine::AssetRef<BoosterOnMapImageData> _imageData;
  int id = 0;
  WatchDone OnWatchAdDoneAct;
  std::vector<engine::Ref<engine::GameObject>> objsWatchAds;
  bool isFreeThisTime = false;

  void StartLayer(UI_InGame* manager) override;
  void ShowLayer() override;
  void Close() override;

  // Fills the board for booster `id`; `onWatchVideoDone` runs when the ad is done.
  void ShowUpData(int boosterId, WatchDone onWatchVideoDone);
  // Fills the board for the pick-up of `offer` (a HUD slot's): granted only while it is on the map.
  void ShowUpData(const BoosterItem::Offer& offer);
  // Free: the button grants without an ad (the ad marks hidden).
  void SetFreeState(bool isFree);
  void OnClickWatchAds();
  // Whatever the ad's result: the kept callback, the booster (when the pick-up was still there),
  // then the board closes.
  void OnWatchAdsDone(bool isDone);

  void LateUpdate() override;

 private:
  void Grant(int boosterId, const WatchDone& done, std::uint64_t shown);

  engine::EventSubscription _click;
  engine::EventSubscription _joystickDown;
  BoosterItem::Offer _offer;
  std::uint64_t _shown = 0;
};

}  // namespace game
