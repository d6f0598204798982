/*
 * Checks the record of one region's progress: building levels, the currency poured into each
 * building, and the loot and speed levels. Reads of an unknown building give zero, setting a level
 * creates the building's entry, and setting a stored amount changes existing entries without
 * adding any. When an id occurs twice, the first entry is the one read and written.
 */
#include <gtest/gtest.h>

#include "game/world/BuildingInventory.h"
#include "game/world/RegionInventory.h"

namespace game {
namespace {

TEST(InventoryTest, UnknownBuildingsReadAsZeroAndAreAddedBySettingALevel) {
  RegionInventory region(1, 0, 2, 3);
  EXPECT_EQ(region.levelLoot, 2);
  EXPECT_EQ(region.levelSpeed, 3);
  EXPECT_EQ(region.GetLevelBuilding(5), 0);
  EXPECT_EQ(region.GetCurrentCurrencyBuilding(5, CURRENCY_TYPE::BRICK), 0);
  // Building 5 has no entry yet, and unlike SetLevelBuilding this call does not create one.
  region.SetCurrencyStoreForBuilding(5, CURRENCY_TYPE::BRICK, 4);  // nothing to change
  EXPECT_TRUE(region.listBuildingData.empty());

  region.SetLevelBuilding(5, 2);
  ASSERT_EQ(region.listBuildingData.size(), 1u);
  EXPECT_EQ(region.GetLevelBuilding(5), 2);
  EXPECT_TRUE(region.listBuildingData[0].currentStoreResource.empty());
  region.SetLevelBuilding(5, 3);
  EXPECT_EQ(region.listBuildingData.size(), 1u);
  EXPECT_EQ(region.GetLevelBuilding(5), 3);
}

TEST(InventoryTest, PouringOnlyTouchesTheListedCurrencies) {
  RegionInventory region(1, 0, 0, 0);
  BuildingInventory building(7, 0);
  // The listed currencies decide what the building can hold. An entry made by SetLevelBuilding
  // starts with an empty list, so it would take none.
  building.currentStoreResource = {{CURRENCY_TYPE::BRICK, 0}, {CURRENCY_TYPE::SILVER, 0}};
  region.listBuildingData.push_back(building);

  region.SetCurrencyStoreForBuilding(7, CURRENCY_TYPE::SILVER, 6);
  EXPECT_EQ(region.GetCurrentCurrencyBuilding(7, CURRENCY_TYPE::SILVER), 6);
  region.SetCurrencyStoreForBuilding(7, CURRENCY_TYPE::GOLD, 5);
  EXPECT_EQ(region.GetCurrentCurrencyBuilding(7, CURRENCY_TYPE::GOLD), 0);
  EXPECT_EQ(region.listBuildingData[0].currentStoreResource.size(), 2u) << "no entry is added";
}

TEST(InventoryTest, TheFirstBuildingWithAnIdWins) {
  RegionInventory region(1, 0, 0, 0);
  region.listBuildingData = {BuildingInventory(2, 1), BuildingInventory(2, 4)};
  EXPECT_EQ(region.GetLevelBuilding(2), 1);
  region.SetLevelBuilding(2, 5);
  // The write goes to the entry that the read found; the duplicate keeps its level 4.
  EXPECT_EQ(region.listBuildingData[0].levelBuilding, 5);
  EXPECT_EQ(region.listBuildingData[1].levelBuilding, 4);
}

}  // namespace
}  // namespace game
