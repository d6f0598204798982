#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/BaseInGameBoard.h"
#include "game/world/UpgradeShopData.h"

namespace game {

// One row of the upgrade shop board: its button with the faded cover and background, the cost
// label, the free marker, the bonus line, the level label and the fill bar.
struct UpgradeShopRow {
  ENGINE_STRUCT(UpgradeShopRow)
  engine::Ref<engine::Button> button;
  engine::Ref<engine::GameObject> objFade;
  engine::Ref<engine::Image> imgBackground;
  engine::Ref<engine::Text> txtCost;
  engine::Ref<engine::GameObject> objFree;  // the "watch an ad" marker shown in ad mode
  engine::Ref<engine::Text> txtBonus;
  engine::Ref<engine::Text> txtLevel;
  engine::Ref<engine::Image> imgFill;
  static void Reflect(engine::TypeBuilder<UpgradeShopRow>& t) {
    t.Field("button", &UpgradeShopRow::button)
        .Field("objFade", &UpgradeShopRow::objFade)
        .Field("imgBackground", &UpgradeShopRow::imgBackground)
        .Field("txtCost", &UpgradeShopRow::txtCost)
        .Field("objFree", &UpgradeShopRow::objFree)
        .Field("txtBonus", &UpgradeShopRow::txtBonus)
        .Field("txtLevel", &UpgradeShopRow::txtLevel)
        .Field("imgFill", &UpgradeShopRow::imgFill);
  }
};

// The upgrade shop board (board 3): the player's loot capacity and speed levels. Each row takes
// two paid upgrades in a row; the third needs a rewarded ad, which returns the row to paying. A
// row locked that way returns to paying by itself when the board is opened more than
// adLockSeconds (game clock) after its second paid upgrade.
class UI_UpgradeShop : public BaseInGameBoard {
 public:
  ENGINE_COMPONENT(UI_UpgradeShop, BaseInGameBoard)
  static void Reflect(engine::TypeBuilder<UI_UpgradeShop>& t) {
    t.Field("rowLoot", &UI_UpgradeShop::rowLoot)
        .Field("rowSpeed", &UI_UpgradeShop::rowSpeed)
        .Field("btnClose", &UI_UpgradeShop::btnClose)
        .Field("sprCoinBackground", &UI_UpgradeShop::sprCoinBackground)
        .Field("sprWatchAdsBackground", &UI_UpgradeShop::sprWatchAdsBackground)
        .Field("adLockSeconds", &UI_UpgradeShop::adLockSeconds)
        .Field("speedShownOffset", &UI_UpgradeShop::speedShownOffset);
  }

  enum class Row { Loot, Speed };

  UpgradeShopRow rowLoot;
  UpgradeShopRow rowSpeed;
  engine::Ref<engine::Button> btnClose;
  std::string sprCoinBackground;
  std::string sprWatchAdsBackground;
  double adLockSeconds = 300.0;  // authored
  int speedShownOffset = 80;     // authored: added to the speed shown (not to its increment)

  // The region's record, taken at StartLayer (again at ShowLayer while it has no bonus lists).
  UpgradeShopData _upgradeShopData;
  int _counterTimeUpgradeLootByCoin = 0;
  int _counterTimeUpgradeSpeedByCoin = 0;
  double _lastTimeLockWatchAdsLoot = 0.0;
  double _lastTimeLockWatchAdsSpeed = 0.0;
  // The game clock (the engine's scaled time unless a test sets it).
  std::function<double()> gameClock;

  void StartLayer(UI_InGame* manager) override;
  void ShowLayer() override;
  void Reload();
  void OnClickUpgradeLoot();
  void OnWatchAdsLootDone(bool isDone);
  void OnClickSpeedUp();
  void OnWatchAdsSpeedDone(bool isDone);

  // Whether the row asks for an ad now (two paid upgrades in a row).
  bool IsAdMode(Row row) const;

 private:
  struct RowState {
    UpgradeShopRow* widgets;
    const std::vector<int>* list;
    int* counter;
    double* lockTime;
    int level;
    int shownOffset;
  };
  RowState StateOf(Row row);
  double Now() const;
  void TakeRegionData();
  void ReloadRow(const RowState& state);
  void OnClickRow(Row row);
  void GrantAdUpgrade(Row row, bool isDone);
  static void Raise(Row row);
  engine::EventSubscription _loot, _speed, _close;
};

}  // namespace game
