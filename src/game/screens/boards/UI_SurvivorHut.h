#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/CurrencyAvatarData.h"
#include "game/screens/BaseInGameBoard.h"

namespace game {

// The shelter board (board 1): the shelter's level, what the next level adds (loot bonus and
// survivors), paid on the left or by a rewarded ad on the right. Two ad upgrades in a row lock the
// ad side until the next paid upgrade.
class UI_SurvivorHut : public BaseInGameBoard {
 public:
  ENGINE_COMPONENT(UI_SurvivorHut, BaseInGameBoard)
  static void Reflect(engine::TypeBuilder<UI_SurvivorHut>& t) {
    t.Field("btnUpgrade", &UI_SurvivorHut::btnUpgrade)
        .Field("btnWatchAds", &UI_SurvivorHut::btnWatchAds)
        .Field("btnClose", &UI_SurvivorHut::btnClose)
        .Field("objFadeUpgrade", &UI_SurvivorHut::objFadeUpgrade)
        .Field("objFadeWatchAds", &UI_SurvivorHut::objFadeWatchAds)
        .Field("txtLevel", &UI_SurvivorHut::txtLevel)
        .Field("txtCost", &UI_SurvivorHut::txtCost)
        .Field("imgCost", &UI_SurvivorHut::imgCost)
        .Field("txtLoot", &UI_SurvivorHut::txtLoot)
        .Field("txtSurvivor", &UI_SurvivorHut::txtSurvivor)
        .Field("txtLootAds", &UI_SurvivorHut::txtLootAds)
        .Field("txtSurvivorAds", &UI_SurvivorHut::txtSurvivorAds)
        .Field("_currencyAvatarData", &UI_SurvivorHut::_currencyAvatarData);
  }

  engine::Ref<engine::Button> btnUpgrade;
  engine::Ref<engine::Button> btnWatchAds;
  engine::Ref<engine::Button> btnClose;
  engine::Ref<engine::GameObject> objFadeUpgrade;   // faded cover over the pay button
  engine::Ref<engine::GameObject> objFadeWatchAds;  // faded cover over the watch button
  engine::Ref<engine::Text> txtLevel;
  engine::Ref<engine::Text> txtCost;
  engine::Ref<engine::Image> imgCost;  // the icon of the price's first currency
  engine::Ref<engine::Text> txtLoot;   // the pay side's lines
  engine::Ref<engine::Text> txtSurvivor;
  engine::Ref<engine::Text> txtLootAds;  // the ad side's lines
  engine::Ref<engine::Text> txtSurvivorAds;
  engine::AssetRef<CurrencyAvatarData> _currencyAvatarData;

  int id = 0;                   // building id of the shelter shown
  bool isUpgrade = false;       // upgraded since the board opened
  int counterForShowAds = 0;    // paid upgrades on this board (interstitial pacing)
  int counterTimeWatchAds = 0;  // ad upgrades since the last paid upgrade

  void StartLayer(UI_InGame* manager) override;
  void ShowLayer() override;
  void Close() override;
  void OnOpenedByBuilding(const BuildingBoardRequest& request) override;

  void SetIdShelter(int shelterId);
  void Reload();
  // Pays the next level when the wallet holds it now (else the not-enough popup) and raises it.
  void OnClickUpgrade();
  // A rewarded ad for the next level of the shelter shown now: its result upgrades that shelter,
  // whatever the board shows by then.
  void OnClickWatchAds();
  // The ad's result for the shelter shown now.
  void OnWatchAdsDone(bool isDone);

 private:
  void GrantAdUpgrade(int shelterId, bool isDone);
  engine::EventSubscription _upgrade, _watch, _close;
};

}  // namespace game
