/*
 * Range-checks a level before handing out a pointer into the building's own cost list.
 */
#include "game/world/BuildingData.h"

namespace game {

const UpgradeCostData* BuildingData::GetCostToUpgrade(int currentLvl) const {
  // With 3 entries, levels 0 to 2 have a cost and level 3 gives nullptr.
  if (currentLvl < 0 || currentLvl >= MaxLevel()) return nullptr;
  return &listCostDataPerLevel[static_cast<size_t>(currentLvl)];
}

}  // namespace game
