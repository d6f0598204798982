#pragma once

#include <vector>

#include "game/foundation/CurrencyType.h"
#include "game/world/BuildingInventory.h"

namespace game {

// A region's progress in the player's profile. Lookups take the first building with the id.
class RegionInventory {
 public:
  RegionInventory() = default;
  RegionInventory(int regionId, int region, int loot, int speed)
      : id(regionId), levelRegion(region), levelLoot(loot), levelSpeed(speed) {}

  // RegionData::idRegion.
  int id = 0;
  // The home-base level minus 1 once the home base is built.
  int levelRegion = 0;
  // In the order of the region table.
  std::vector<BuildingInventory> listBuildingData;
  int levelLoot = 0;
  int levelSpeed = 0;

  // 0 when the region has no such building.
  int GetLevelBuilding(int id) const;
  // Adds the building (with an empty pouring list) when the region has none with that id.
  void SetLevelBuilding(int id, int level);
  // 0 when there is no such building.
  int GetCurrentCurrencyBuilding(int id, CURRENCY_TYPE type) const;
  // Nothing when there is no such building.
  void SetCurrencyStoreForBuilding(int id, CURRENCY_TYPE type, int amount);

  const BuildingInventory* FindBuilding(int id) const;
  BuildingInventory* FindBuilding(int id);
};

}  // namespace game
