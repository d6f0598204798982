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
#include "game/foundation/CurrencyType.h"
#include "game/screens/BaseInGameBoard.h"
#include "game/screens/boards/TraderExchangeRate.h"

namespace game {

// The trader board (board 2): all of one currency for another at the authored rate (truncated
// toward zero), once, or doubled for a rewarded ad.
class UI_Trader : public BaseInGameBoard {
 public:
  ENGINE_COMPONENT(UI_Trader, BaseInGameBoard)
  static void Reflect(engine::TypeBuilder<UI_Trader>& t) {
    t.Field("btnTrade", &UI_Trader::btnTrade)
        .Field("btnWatchVideo", &UI_Trader::btnWatchVideo)
        .Field("btnClose", &UI_Trader::btnClose)
        .Field("txtTitle", &UI_Trader::txtTitle)
        .Field("txtHeld", &UI_Trader::txtHeld)
        .Field("txtGet", &UI_Trader::txtGet)
        .Field("txtGetDouble", &UI_Trader::txtGetDouble)
        .Field("imgUnit", &UI_Trader::imgUnit)
        .Field("imgsTo", &UI_Trader::imgsTo)
        .Field("_currencyAvatarData", &UI_Trader::_currencyAvatarData)
        .Field("_exchangeRate", &UI_Trader::_exchangeRate);
  }

  engine::Ref<engine::Button> btnTrade;
  engine::Ref<engine::Button> btnWatchVideo;
  engine::Ref<engine::Button> btnClose;
  engine::Ref<engine::Text> txtTitle;
  engine::Ref<engine::Text> txtHeld;
  engine::Ref<engine::Text> txtGet;
  engine::Ref<engine::Text> txtGetDouble;
  engine::Ref<engine::Image> imgUnit;              // the avatar of typeFrom
  std::vector<engine::Ref<engine::Image>> imgsTo;  // the avatars of typeTo (by each amount got)
  engine::AssetRef<CurrencyAvatarData> _currencyAvatarData;
  engine::AssetRef<TraderExchangeRate> _exchangeRate;

  CURRENCY_TYPE typeFrom = CURRENCY_TYPE::COIN;
  CURRENCY_TYPE typeTo = CURRENCY_TYPE::COIN;
  int multiple = 1;  // 2 while a doubled exchange is being granted

  void StartLayer(UI_InGame* manager) override;
  void ShowLayer() override;
  void OnDisable() override;
  void OnOpenedByBuilding(const BuildingBoardRequest& request) override;

  void SetCurrencyType(CURRENCY_TYPE from, CURRENCY_TYPE to);
  void LoadExchange();
  void OnValueChange(CURRENCY_TYPE type);
  // Exchanges everything of typeFrom held now (nothing when that would get nothing).
  void OnClickTrader();
  // A rewarded ad for a doubled exchange of the pair shown now: its result exchanges that pair.
  void OnClickWatchVideo();
  void OnWatchVideoDone(bool isDone);

  float Rate(CURRENCY_TYPE from, CURRENCY_TYPE to) const;

 private:
  void Exchange(CURRENCY_TYPE from, CURRENCY_TYPE to);
  engine::EventSubscription _trade, _watch, _close, _currencyChange;
};

}  // namespace game
