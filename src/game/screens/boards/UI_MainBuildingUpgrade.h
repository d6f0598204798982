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
#include "game/world/BuildingData.h"

namespace game {

// The home base board (board 0): the home base's level and the price of the next one. While it is
// open the player's input is off; closing it gives input back and ends the camera's close-up.
class UI_MainBuildingUpgrade : public BaseInGameBoard {
 public:
  ENGINE_COMPONENT(UI_MainBuildingUpgrade, BaseInGameBoard)
  static void Reflect(engine::TypeBuilder<UI_MainBuildingUpgrade>& t) {
    t.Field("btnUpgrade", &UI_MainBuildingUpgrade::btnUpgrade)
        .Field("btnClose", &UI_MainBuildingUpgrade::btnClose)
        .Field("btnCloseOutside", &UI_MainBuildingUpgrade::btnCloseOutside)
        .Field("txtLevel", &UI_MainBuildingUpgrade::txtLevel)
        .Field("txtCost", &UI_MainBuildingUpgrade::txtCost)
        .Field("imgCost", &UI_MainBuildingUpgrade::imgCost)
        .Field("_currencyAvatarData", &UI_MainBuildingUpgrade::_currencyAvatarData);
  }

  engine::Ref<engine::Button> btnUpgrade;
  engine::Ref<engine::Button> btnClose;
  engine::Ref<engine::Button> btnCloseOutside;  // the area around the panel
  engine::Ref<engine::Text> txtLevel;
  engine::Ref<engine::Text> txtCost;
  engine::Ref<engine::Image> imgCost;  // the icon of the cost's first currency
  engine::AssetRef<CurrencyAvatarData> _currencyAvatarData;

  // The region's home base record, taken at StartLayer (again at ShowLayer while missing).
  const BuildingData* homeBuildData = nullptr;

  void StartLayer(UI_InGame* manager) override;
  void ShowLayer() override;
  void Close() override;

  // Redraws the board: the level, and the next level's price (the button hidden at the last level).
  // A redraw with the next level in reach, or past level 2, is an interstitial moment.
  void ReloadButton();
  // Pays the next level when the wallet holds it now (else the not-enough popup) and raises it.
  void OnClickUpgrade();

 private:
  int Level() const;
  engine::EventSubscription _upgrade, _close, _closeOutside;
};

}  // namespace game
