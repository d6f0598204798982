/*
 * Runs the panel that shows one building's level and sells the next one. StartLayer wires the
 * buttons and looks up the building record, ShowLayer turns player input off and draws, and Close
 * turns input back on. The level lives in the profile and is read anew for each redraw and press,
 * so a click pays, raises the level there and then redraws from it.
 */
#include "game/screens/boards/UI_MainBuildingUpgrade.h"

#include "engine/core/World.h"
#include "game/characters/CameraZoomOver.h"
#include "game/foundation/StringFormat.h"
#include "game/foundation/UserProfileController.h"
#include "game/screens/boards/BoardCommon.h"
#include "game/screens/boards/BoardTexts.h"
#include "game/services/AdShelterManager.h"
#include "game/ui/text/Localization.h"
#include "game/world/GameManager.h"
#include "game/world/RegionManager.h"

namespace game {

void UI_MainBuildingUpgrade::StartLayer(UI_InGame* manager) {
  BaseInGameBoard::StartLayer(manager);
  if (engine::Button* b = btnUpgrade.Get()) _upgrade = b->onClick.Subscribe([this] { OnClickUpgrade(); });
  if (engine::Button* b = btnClose.Get()) _close = b->onClick.Subscribe([this] { Close(); });
  if (engine::Button* b = btnCloseOutside.Get()) _closeOutside = b->onClick.Subscribe([this] { Close(); });
  if (const RegionManager* region = boards::Region()) homeBuildData = region->GetHomeDataUpgrade();
}

void UI_MainBuildingUpgrade::ShowLayer() {
  BaseInGameBoard::ShowLayer();
  if (!homeBuildData)
    if (const RegionManager* region = boards::Region()) homeBuildData = region->GetHomeDataUpgrade();
  if (GameManager* driver = GameManager::Instance()) driver->StateInteractive(false);
  ReloadButton();
}

void UI_MainBuildingUpgrade::Close() {
  BaseInGameBoard::Close();
  if (GameManager* driver = GameManager::Instance()) driver->StateInteractive(true);
  if (engine::World* w = world())
    if (CameraZoomOver* zoom = w->FindObjectOfType<CameraZoomOver>()) zoom->OnEndTrigger();
}

int UI_MainBuildingUpgrade::Level() const {
  const UserProfileController* profile = boards::Profile();
  return profile && homeBuildData ? profile->GetCurrentRegionBuildingLevel(homeBuildData->id) : 0;
}

void UI_MainBuildingUpgrade::ReloadButton() {
  const int level = Level();
  boards::SetText(txtLevel.Get(), Localization::TextOr("board.level", BoardTexts::kLevel, level));
  // The price is looked up by the current level, so it is the cost of leaving that level. A null
  // cost ends the redraw early, with the old price text and icon left in place behind the hidden
  // button.
  const UpgradeCostData* cost = homeBuildData ? homeBuildData->GetCostToUpgrade(level) : nullptr;
  engine::Button* button = btnUpgrade.Get();
  if (!cost) {
    boards::SetActive(button ? button->gameObject() : nullptr, false);
    return;
  }
  boards::SetActive(button ? button->gameObject() : nullptr, true);
  boards::SetText(txtCost.Get(), boards::FirstQuantityText(*cost));
  boards::SetCostIcon(imgCost.Get(), _currencyAvatarData.Get(), *cost);
  const bool affordable = boards::CanPay(cost);
  if (button) button->interactable = affordable;
  // At levels 0 to 2 an unaffordable price asks for no ad; from level 3 on, a redraw with a price
  // asks for one either way. Clicks end in a redraw too, so they can also lead here.
  if (level > 2 || affordable) AdShelterManager::TryShowInterstitial("");
}

void UI_MainBuildingUpgrade::OnClickUpgrade() {
  const int level = Level();
  const UpgradeCostData* cost = homeBuildData ? homeBuildData->GetCostToUpgrade(level) : nullptr;
  // PayNow answers true only for a cost that is not null, and a cost is only looked up when
  // homeBuildData is set, so the dereference below relies on this test.
  if (boards::PayNow(cost))
    if (UserProfileController* profile = boards::Profile())
      profile->LevelUpCurrentRegionBuilding(homeBuildData->id);
  ReloadButton();
}

}  // namespace game
