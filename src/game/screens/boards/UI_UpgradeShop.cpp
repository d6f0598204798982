/*
 * Sells two separate upgrade tracks, loot and speed, through one set of row methods. StateOf
 * gathers a row's widgets, values, counter, lock time and level; ReloadRow draws from that bundle
 * and OnClickRow acts on it. A row takes payment until its counter reaches 2, then asks for a
 * rewarded ad instead. A finished ad, or a long enough wait before the board is next shown, sets
 * the counter back to 0 and payment returns.
 */
#include "game/screens/boards/UI_UpgradeShop.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/foundation/StringFormat.h"
#include "game/foundation/UserProfileController.h"
#include "game/screens/boards/BoardCommon.h"
#include "game/screens/boards/BoardTexts.h"
#include "game/services/RewardedAdRequest.h"
#include "game/ui/text/Localization.h"
#include "game/world/GameManager.h"
#include "game/world/RegionManager.h"

namespace game {

void UI_UpgradeShop::StartLayer(UI_InGame* manager) {
  BaseInGameBoard::StartLayer(manager);
  if (engine::Button* b = rowLoot.button.Get())
    _loot = b->onClick.Subscribe([this] { OnClickUpgradeLoot(); });
  if (engine::Button* b = rowSpeed.button.Get()) _speed = b->onClick.Subscribe([this] { OnClickSpeedUp(); });
  if (engine::Button* b = btnClose.Get()) _close = b->onClick.Subscribe([this] { Close(); });
  TakeRegionData();
}

void UI_UpgradeShop::TakeRegionData() {
  // The board keeps its own copy, whose lists StateOf points into. If the region or its record is
  // missing, the previous copy stays.
  if (const RegionManager* region = boards::Region())
    if (const UpgradeShopData* data = region->GetUpgradeShopData()) _upgradeShopData = *data;
}

// Lock times are stamped and compared through this one method, so both sides use the same clock,
// whether that is gameClock or engine time.
double UI_UpgradeShop::Now() const { return gameClock ? gameClock() : engine::Time::time(); }

void UI_UpgradeShop::ShowLayer() {
  BaseInGameBoard::ShowLayer();
  // A list of at most one value has no next level, so when both are that short the data is treated
  // as not taken yet.
  if (_upgradeShopData.bonusLoot.size() <= 1 && _upgradeShopData.bonusSpeed.size() <= 1) TakeRegionData();
  const double now = Now();
  for (Row row : {Row::Loot, Row::Speed}) {
    const RowState state = StateOf(row);
    // The wait is tested only when the board is shown: a board left open stays in ad mode past
    // adLockSeconds until it is shown again or an ad is finished.
    if (now - *state.lockTime > adLockSeconds && *state.counter >= 2) *state.counter = 0;
  }
  Reload();
}

// The counter and lock time are pointers, so writing through them changes the board's fields. The
// level is a copy, so a state taken before Raise holds the old level and Reload has to build a new
// one.
UI_UpgradeShop::RowState UI_UpgradeShop::StateOf(Row row) {
  const UserProfileController* profile = boards::Profile();
  if (row == Row::Loot)
    return {&rowLoot,
            &_upgradeShopData.bonusLoot,
            &_counterTimeUpgradeLootByCoin,
            &_lastTimeLockWatchAdsLoot,
            profile ? profile->GetRegionLevelLoot() : 0,
            0};
  return {&rowSpeed,
          &_upgradeShopData.bonusSpeed,
          &_counterTimeUpgradeSpeedByCoin,
          &_lastTimeLockWatchAdsSpeed,
          profile ? profile->GetRegionLevelSpeed() : 0,
          speedShownOffset};
}

// ShowLayer, ReloadRow and OnClickRow test the same limit of 2 in their own words, so a change to
// it must reach all of them.
bool UI_UpgradeShop::IsAdMode(Row row) const {
  return (row == Row::Loot ? _counterTimeUpgradeLootByCoin : _counterTimeUpgradeSpeedByCoin) >= 2;
}

void UI_UpgradeShop::Reload() {
  ReloadRow(StateOf(Row::Loot));
  ReloadRow(StateOf(Row::Speed));
}

void UI_UpgradeShop::ReloadRow(const RowState& state) {
  UpgradeShopRow& w = *state.widgets;
  const std::vector<int>& list = *state.list;
  const int count = static_cast<int>(list.size());
  const int level = state.level;
  // Clamping keeps a level beyond the end of the list on its last value, and an empty list reads
  // as 0.
  const auto at = [&list, count](int i) {
    return count == 0 ? 0 : list[static_cast<size_t>(std::clamp(i, 0, count - 1))];
  };
  if (level + 1 < count) {
    if (*state.counter < 2) {
      const RegionManager* region = boards::Region();
      // Both rows look up their price with the same shop id and differ only by level, so equal
      // levels lead to the same price.
      const UpgradeCostData* cost = region ? region->GetCostToUpgrade(_upgradeShopData.id, level) : nullptr;
      boards::SetButton(w.button.Get(), w.objFade.Get(), boards::CanPay(cost));
      boards::SetText(w.txtCost.Get(), cost ? boards::FirstQuantityText(*cost)
                                            : Localization::TextOr("board.max", BoardTexts::kMax));
      boards::SetActive(w.txtCost.Get() ? w.txtCost->gameObject() : nullptr, true);
      boards::SetActive(w.objFree.Get(), false);
      if (engine::Image* bg = w.imgBackground.Get()) bg->sprite = sprCoinBackground;
    } else {
      // In ad mode the button is live whatever the wallet holds, because the press costs no
      // currency.
      boards::SetButton(w.button.Get(), w.objFade.Get(), true);
      if (engine::Image* bg = w.imgBackground.Get()) bg->sprite = sprWatchAdsBackground;
      boards::SetActive(w.txtCost.Get() ? w.txtCost->gameObject() : nullptr, false);
      boards::SetActive(w.objFree.Get(), true);
    }
    // With values 10 and 15 at level 0 and no offset this reads 10 and +5. The offset shifts only
    // the shown value, not the gain.
    boards::SetText(w.txtBonus.Get(),
                    StringFormat::Format(BoardTexts::kShopBonus, at(level) + state.shownOffset,
                                         at(level + 1) - at(level)));
  } else {
    boards::SetButton(w.button.Get(), w.objFade.Get(), false);
    boards::SetText(w.txtBonus.Get(),
                    StringFormat::Format(BoardTexts::kShopBonusMax, at(level) + state.shownOffset,
                                         Localization::TextOr("board.max", BoardTexts::kMax)));
    boards::SetText(w.txtCost.Get(), Localization::TextOr("board.max", BoardTexts::kMax));
    boards::SetActive(w.txtCost.Get() ? w.txtCost->gameObject() : nullptr, true);
    boards::SetActive(w.objFree.Get(), false);
    if (engine::Image* bg = w.imgBackground.Get()) bg->sprite = sprCoinBackground;
  }
  boards::SetText(w.txtLevel.Get(), Localization::TextOr("board.shopLevel", BoardTexts::kShopLevel, level));
  // Level 0 is an empty bar and the last level a full one: with 5 values, level 1 fills a quarter.
  // A list of one value shows full, as count - 1 would be a zero divisor.
  if (engine::Image* fill = w.imgFill.Get())
    fill->fillAmount =
        count > 1 ? std::clamp(static_cast<float>(level) / static_cast<float>(count - 1), 0.0f, 1.0f) : 1.0f;
}

void UI_UpgradeShop::Raise(Row row) {
  UserProfileController* profile = boards::Profile();
  if (!profile) return;
  GameManager* driver = GameManager::Instance();
  if (row == Row::Loot) {
    profile->LevelUpRegionLvlLoot();
    if (driver) driver->UpdatePlayerLoot();
  } else {
    profile->LevelUpRegionLvlSpeed();
    if (driver) driver->UpdatePlayerSpeed();
  }
}

void UI_UpgradeShop::OnClickRow(Row row) {
  const RowState state = StateOf(row);
  if (state.level + 1 >= static_cast<int>(state.list->size())) {
    Reload();
    return;
  }
  // This must come before the payment below, so that a row in ad mode takes no currency. The press
  // itself changes neither level nor counter; the ad's result does that.
  if (*state.counter > 1) {
    const bool loot = row == Row::Loot;
    RewardedAdRequest::Request(
        this, loot ? BoardPlacements::kUpgradeLoot : BoardPlacements::kUpgradeSpeed,
        loot ? RewardPlacement::UpgradePlayerLoot : RewardPlacement::UpgradePlayerSpeed,
        [this, row](bool isDone) { GrantAdUpgrade(row, isDone); });
    Reload();
    return;
  }
  const RegionManager* region = boards::Region();
  if (region && boards::PayNow(region->GetCostToUpgrade(_upgradeShopData.id, state.level))) {
    Raise(row);
    // The second paid upgrade makes the counter 2 and starts the wait, so the redraw below already
    // shows the ad offer.
    if (++*state.counter > 1) *state.lockTime = Now();
  }
  Reload();
}

void UI_UpgradeShop::GrantAdUpgrade(Row row, bool isDone) {
  // An unfinished ad leaves the counter alone, so the row goes on offering one.
  if (!isDone) return;
  // The level is read anew because it may have changed during the ad. A finished ad clears the
  // counter even when no level was left to give.
  const RowState state = StateOf(row);
  if (state.level + 1 < static_cast<int>(state.list->size())) Raise(row);  // nothing past the last level
  *state.counter = 0;
  Reload();
}

void UI_UpgradeShop::OnClickUpgradeLoot() { OnClickRow(Row::Loot); }
void UI_UpgradeShop::OnWatchAdsLootDone(bool isDone) { GrantAdUpgrade(Row::Loot, isDone); }
void UI_UpgradeShop::OnClickSpeedUp() { OnClickRow(Row::Speed); }
void UI_UpgradeShop::OnWatchAdsSpeedDone(bool isDone) { GrantAdUpgrade(Row::Speed, isDone); }

}  // namespace game
