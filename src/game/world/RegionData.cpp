/*
 * Looks up a region's buildings, costs and shelters by id, and checks the whole table when it
 * loads. OnLoaded calls FindProblems, which walks the buildings first, then the home base,
 * shelters and upgrade shop, whose bonus tables are measured against the buildings they name.
 * Problems are gathered in one string instead of stopping at the first, and a non-empty string
 * refuses the asset.
 */
#include "game/world/RegionData.h"

#include <algorithm>
#include <set>

namespace game {

namespace {

// The separator goes in only when something is already there, so the text stays empty until a
// first problem is added; OnLoaded relies on that.
void Add(std::string& problems, const std::string& problem) {
  if (!problems.empty()) problems += "; ";
  problems += problem;
}

std::string Building(int id) { return "building " + std::to_string(id); }

}  // namespace

const BuildingData* RegionData::GetBuilding(int id) const {
  for (const auto& building : BuildingDatas)
    if (building.id == id) return &building;
  return nullptr;
}

// An unknown building and a level without a cost both come back as nullptr, so callers can't tell
// them apart from the result.
const UpgradeCostData* RegionData::GetCostToUpgradeLevel(int id, int currentLevel) const {
  const BuildingData* building = GetBuilding(id);
  return building ? building->GetCostToUpgrade(currentLevel) : nullptr;
}

const ShelterData* RegionData::GetShelterDataById(int id) const {
  for (const auto& shelter : allShelterDatas)
    if (shelter.id == id) return &shelter;
  return nullptr;
}

std::string RegionData::FindProblems() const {
  std::string problems;
  std::set<int> ids;
  for (const auto& building : BuildingDatas) {
    // insert reports false in second when the id is already in the set. The later checks go
    // through GetBuilding and so see just the first building with a repeated id.
    if (!ids.insert(building.id).second) Add(problems, Building(building.id) + " is listed twice");
    if (building.listCostDataPerLevel.empty()) Add(problems, Building(building.id) + " has no cost level");
    for (size_t level = 0; level < building.listCostDataPerLevel.size(); ++level) {
      std::set<int> currencies;
      for (const auto& entry : building.listCostDataPerLevel[level].allCostToUpgrade) {
        const std::string where = Building(building.id) + " level " + std::to_string(level) + " cost ";
        if (!IsValidCurrency(entry.type))
          Add(problems, where + "names an unknown currency " + ToString(entry.type));
        if (entry.quantity < 0)
          Add(problems,
              where + "of " + ToString(entry.type) + " is negative (" + std::to_string(entry.quantity) + ")");
        // A repeated currency is refused because cost lookups stop at the first entry and would
        // ignore the second amount.
        if (!currencies.insert(static_cast<int>(entry.type)).second)
          Add(problems, where + "names " + ToString(entry.type) + " twice");
      }
    }
  }

  // A table indexed by level must reach the building's maximum level.
  auto coverLevels = [&](const std::vector<int>& table, const char* name, int buildingId, int maxLevel) {
    // Levels start at 0, so a building with maximum level 3 needs 4 entries, for levels 0 to 3.
    if (static_cast<int>(table.size()) < maxLevel + 1)
      Add(problems, std::string(name) + " of " + Building(buildingId) + " has " +
                        std::to_string(table.size()) + " entries, levels 0 to " + std::to_string(maxLevel) +
                        " need " + std::to_string(maxLevel + 1));
  };

  const BuildingData* home = GetBuilding(homeBaseData.id);
  if (!home)
    Add(problems, "homeBaseData names " + Building(homeBaseData.id) + ", which the region does not have");
  else
    coverLevels(homeBaseData.bonusHP, "homeBaseData.bonusHP", home->id, home->MaxLevel());

  std::set<int> shelterIds;
  for (const auto& shelter : allShelterDatas) {
    if (!shelterIds.insert(shelter.id).second)
      Add(problems, "shelter table of " + Building(shelter.id) + " is listed twice");
    const BuildingData* building = GetBuilding(shelter.id);
    if (!building) {
      Add(problems, "a shelter table names " + Building(shelter.id) + ", which the region does not have");
      // Without the building there is no maximum level to measure the two tables against.
      continue;
    }
    coverLevels(shelter.amountSurvivor, "amountSurvivor", building->id, building->MaxLevel());
    coverLevels(shelter.bonusLoot, "bonusLoot", building->id, building->MaxLevel());
  }

  // Building the shop sets loot and speed to level 1; the level after L is bought with the shop's
  // cost entry L, up to the last entry of each bonus table.
  const BuildingData* shop = GetBuilding(upgradeShopData.id);
  if (!shop) {
    Add(problems,
        "upgradeShopData names " + Building(upgradeShopData.id) + ", which the region does not have");
  } else {
    // The 1 asks for entries 0 and 1 only, because the shop's bonus levels don't follow its
    // building level; how far they go is set by the tables themselves.
    coverLevels(upgradeShopData.bonusLoot, "upgradeShopData.bonusLoot", shop->id, 1);
    coverLevels(upgradeShopData.bonusSpeed, "upgradeShopData.bonusSpeed", shop->id, 1);
    // The last purchase leaves the level just below the higher of the two maximums. With 5 loot
    // and 4 speed entries the maximums are 4 and 3, so lastPaid is 3; cost entry 3 must exist, and
    // a shop with 3 cost levels is reported as needing 4.
    const int lastPaid = std::max(MaxLootLevel(), MaxSpeedLevel()) - 1;
    if (lastPaid >= shop->MaxLevel())
      Add(problems, "the upgrade shop (" + Building(shop->id) + ") has " + std::to_string(shop->MaxLevel()) +
                        " cost levels, its loot and speed upgrades need " + std::to_string(lastPaid + 1));
  }
  return problems;
}

bool RegionData::OnLoaded(std::string& error) {
  // The caller's error string is written only on failure.
  const std::string problems = FindProblems();
  if (problems.empty()) return true;
  error = "region " + std::to_string(idRegion) + " cannot be played to the end: " + problems;
  return false;
}

}  // namespace game
