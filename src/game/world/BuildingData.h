#pragma once

#include <string>
#include <vector>

#include "engine/data/Reflection.h"
#include "game/world/UpgradeCostData.h"

namespace game {

// One building of a region. Entry k of listCostDataPerLevel is the cost to go from level k to
// k + 1 (entry 0 builds it), so the number of entries is the building's maximum level.
struct BuildingData {
  ENGINE_STRUCT(BuildingData)
  int id = 0;
  std::string nameBuilding;
  int levelShow = 0;
  std::vector<UpgradeCostData> listCostDataPerLevel;
  static void Reflect(engine::TypeBuilder<BuildingData>& t) {
    t.Field("id", &BuildingData::id)
        .Field("nameBuilding", &BuildingData::nameBuilding)
        .Field("levelShow", &BuildingData::levelShow)
        .Field("listCostDataPerLevel", &BuildingData::listCostDataPerLevel);
  }

  // The cost to leave level currentLvl; nullptr at the maximum level (or for a negative level).
  const UpgradeCostData* GetCostToUpgrade(int currentLvl) const;
  int MaxLevel() const { return static_cast<int>(listCostDataPerLevel.size()); }
};

}  // namespace game
