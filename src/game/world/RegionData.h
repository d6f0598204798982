#pragma once

#include <string>
#include <vector>

#include "engine/data/DataAsset.h"
#include "engine/data/Reflection.h"
#include "game/foundation/CurrencyType.h"
#include "game/world/BuildingData.h"
#include "game/world/HomeBaseData.h"
#include "game/world/ShelterData.h"
#include "game/world/UpgradeCostData.h"
#include "game/world/UpgradeShopData.h"

namespace game {

// One region's balance (data/tables/Region_<idRegion>.json): its buildings and what each level
// costs, and the home-base, shelter and upgrade-shop bonus tables. Building 1 is the home base and
// 13 the golden statue.
//
// A table is refused at load (with every problem named) unless it can be played to the end: every
// building has at least one cost level, ids are unique, costs are not negative and name each
// currency at most once, and each bonus table covers every level its building (or, for the
// upgrade shop, the loot and speed upgrades) can reach.
class RegionData : public engine::DataAsset {
 public:
  ENGINE_ASSET(RegionData, engine::DataAsset)
  int idRegion = 1;
  std::vector<CURRENCY_TYPE> allCurrency;
  std::vector<BuildingData> BuildingDatas;
  HomeBaseData homeBaseData;
  std::vector<ShelterData> allShelterDatas;
  UpgradeShopData upgradeShopData;
  static void Reflect(engine::TypeBuilder<RegionData>& t) {
    t.Field("idRegion", &RegionData::idRegion)
        .Field("allCurrency", &RegionData::allCurrency)
        .Field("BuildingDatas", &RegionData::BuildingDatas)
        .Field("homeBaseData", &RegionData::homeBaseData)
        .Field("allShelterDatas", &RegionData::allShelterDatas)
        .Field("upgradeShopData", &RegionData::upgradeShopData);
  }

  // The first building with that id, or nullptr.
  const BuildingData* GetBuilding(int id) const;
  // The cost to leave currentLevel; nullptr when there is no such building or it is at its
  // maximum level.
  const UpgradeCostData* GetCostToUpgradeLevel(int id, int currentLevel) const;
  // The first shelter table with that id, or nullptr.
  const ShelterData* GetShelterDataById(int id) const;

  // The highest loot or speed level the upgrade shop reaches (its bonus table's last index).
  int MaxLootLevel() const { return static_cast<int>(upgradeShopData.bonusLoot.size()) - 1; }
  int MaxSpeedLevel() const { return static_cast<int>(upgradeShopData.bonusSpeed.size()) - 1; }

  // Every problem that keeps the table from being played to the end, joined by "; ". Empty when
  // the table is sound.
  std::string FindProblems() const;
  bool OnLoaded(std::string& error) override;
};

}  // namespace game
