/*
 * Reacts to a character walking in and to the building being finished, running the base behaviour
 * first in both cases.
 */
#include "game/world/UpgradeShopBuilding.h"

#include "game/characters/Player.h"
#include "game/foundation/UserProfileController.h"
#include "game/services/AnalyticHelper.h"
#include "game/world/BuildingBoards.h"

namespace game {

void UpgradeShopBuilding::OnCharacterEnterBuilding(engine::GameObject* player) {
  BaseBuilding::OnCharacterEnterBuilding(player);
  // Other characters also reach this handler, so the Player component decides who opens the board.
  if (player && player->GetComponent<Player>()) BuildingBoards::OpenUpgradeShop();
}

void UpgradeShopBuilding::OnUnlockDone() {
  BaseBuilding::OnUnlockDone();
  if (UserProfileController* profile = Profile()) {
    profile->LevelUpRegionLvlLoot();
    profile->LevelUpRegionLvlSpeed();
  }
  AnalyticHelper::LogEvent("build_upgradeshop");
}

}  // namespace game
