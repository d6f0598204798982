/*
 * Keeps building progress by id, with FindBuilding as the one search behind the level and currency
 * methods. Reading an unknown building gives 0; writing a level adds it, while writing a currency
 * amount does not.
 */
#include "game/world/RegionInventory.h"

namespace game {

const BuildingInventory* RegionInventory::FindBuilding(int buildingId) const {
  for (const auto& building : listBuildingData)
    if (building.idBuilding == buildingId) return &building;
  return nullptr;
}

// Same search as the const overload, for callers that change the entry.
BuildingInventory* RegionInventory::FindBuilding(int buildingId) {
  for (auto& building : listBuildingData)
    if (building.idBuilding == buildingId) return &building;
  return nullptr;
}

int RegionInventory::GetLevelBuilding(int buildingId) const {
  const BuildingInventory* building = FindBuilding(buildingId);
  return building ? building->levelBuilding : 0;
}

void RegionInventory::SetLevelBuilding(int buildingId, int level) {
  if (BuildingInventory* building = FindBuilding(buildingId)) {
    building->levelBuilding = level;
    return;
  }
  // Growing the vector may move its entries, so pointers from FindBuilding must not be kept across
  // this call. The new entry has no currencies yet, so SetCurrencyStoreForBuilding changes nothing
  // on it until some are added.
  listBuildingData.emplace_back(buildingId, level);
}

int RegionInventory::GetCurrentCurrencyBuilding(int buildingId, CURRENCY_TYPE type) const {
  const BuildingInventory* building = FindBuilding(buildingId);
  return building ? building->GetAmountCurrency(type) : 0;
}

void RegionInventory::SetCurrencyStoreForBuilding(int buildingId, CURRENCY_TYPE type, int amount) {
  if (BuildingInventory* building = FindBuilding(buildingId)) building->SetAmountCurrency(type, amount);
}

}  // namespace game
