/*
 * Answers speed and loot bonuses through LevelTableLookup; the two levels are separate, so each
 * must be paired with its own table.
 */
#include "game/world/UpgradeShopData.h"

#include "game/world/LevelTableLookup.h"

namespace game {

int UpgradeShopData::GetBonusSpeed(int level) const {
  return LevelTableLookup(bonusSpeed, level, "bonusSpeed", id);
}

int UpgradeShopData::GetBonusLoot(int level) const {
  return LevelTableLookup(bonusLoot, level, "bonusLoot", id);
}

}  // namespace game
