/*
 * Checks the region tables on three levels: single cost and bonus lookups, the validation that
 * decides whether a region can be played to its end, and loading from JSON. The small region from
 * MakeRegion is the common starting point, and the refusal test breaks one thing in it at a time.
 * FindProblems describes what is wrong, OnLoaded turns that into a failed load, and ReadAsset
 * passes the message on to its caller.
 */
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/foundation/ProfileTestFixture.h"
#include "game/world/RegionData.h"

namespace game {
namespace {

using gametest::MakeBuilding;
using gametest::MakeRegion;

TEST(UpgradeCostDataTest, LookupsUseTheFirstEntryOfACurrency) {
  UpgradeCostData cost;
  cost.AddCurrencyCost(CURRENCY_TYPE::BRICK, 10);
  cost.AddCurrencyCost(CURRENCY_TYPE::SILVER, 4);
  // The second brick entry has no effect on lookups: the price stays 10, neither 99 nor 109.
  // Validation refuses such a table, so this matters for costs built in code.
  cost.AddCurrencyCost(CURRENCY_TYPE::BRICK, 99);
  EXPECT_TRUE(cost.IsEnoughResource(CURRENCY_TYPE::BRICK, 10));
  // The second argument is the amount held, compared with the price: 10 of 10 is enough and 9 is
  // not.
  EXPECT_FALSE(cost.IsEnoughResource(CURRENCY_TYPE::BRICK, 9));
  EXPECT_EQ(cost.GetValueTypeCurrency(CURRENCY_TYPE::BRICK), 10);
  // A currency without an entry is not enough at any amount here, although its price reads as 0.
  // The two calls must not be treated as interchangeable.
  EXPECT_FALSE(cost.IsEnoughResource(CURRENCY_TYPE::GOLD, 10)) << "no gold entry";
  EXPECT_EQ(cost.GetValueTypeCurrency(CURRENCY_TYPE::GOLD), 0);
}

TEST(RegionDataTest, LookupsReturnNoneWhenNothingMatches) {
  auto region = MakeRegion(1);
  const BuildingData* home = region->GetBuilding(1);
  ASSERT_NE(home, nullptr);
  ASSERT_EQ(home->MaxLevel(), 3);
  for (int level = 0; level < 3; ++level) {
    // Compares addresses, so the lookup has to return the table's own entry and not a copy.
    EXPECT_EQ(home->GetCostToUpgrade(level), &home->listCostDataPerLevel[static_cast<size_t>(level)]);
    EXPECT_EQ(region->GetCostToUpgradeLevel(1, level), home->GetCostToUpgrade(level));
  }
  EXPECT_EQ(home->GetCostToUpgrade(3), nullptr) << "maximum level";
  EXPECT_EQ(home->GetCostToUpgrade(-1), nullptr);
  EXPECT_EQ(region->GetBuilding(42), nullptr);
  EXPECT_EQ(region->GetCostToUpgradeLevel(42, 0), nullptr);
  EXPECT_EQ(region->GetShelterDataById(6)->id, 6);
  EXPECT_EQ(region->GetShelterDataById(7), nullptr);
  // Counts levels, not entries: a loot table reaching level 3 has four entries, starting with
  // level 0.
  EXPECT_EQ(region->MaxLootLevel(), 3);
  EXPECT_EQ(region->FindProblems(), "");
}

TEST(RegionDataTest, NewTablesStartWithOneLevelZeroEntry) {
  RegionData region;
  EXPECT_EQ(region.idRegion, 1);
  // The single zero makes level 0 a valid index, so a new table can be read for an unbuilt
  // building without an error.
  EXPECT_EQ(region.homeBaseData.bonusHP, std::vector<int>{0});
  EXPECT_EQ(ShelterData().amountSurvivor, std::vector<int>{0});
  EXPECT_EQ(UpgradeShopData().bonusSpeed, std::vector<int>{0});
}

TEST(RegionDataTest, LevelsOutsideABonusTableAreLoggedNotFatal) {
  auto region = MakeRegion(1);
  engine::LogCapture log;
  // Level 3 is the last entry of this table, so it is still inside and logs nothing.
  EXPECT_EQ(region->homeBaseData.GetBonusHP(3), 3);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  // Levels are clamped to the nearest end: 9 reads the entry for level 3, and the -1 below reads
  // the entry for level 0.
  EXPECT_EQ(region->homeBaseData.GetBonusHP(9), 3);
  EXPECT_EQ(region->upgradeShopData.GetBonusSpeed(-1), 0);
  EXPECT_EQ(region->GetShelterDataById(6)->GetAmountSurvivor(5), 3);
  // One error for each of the three lookups outside their tables.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
  EXPECT_TRUE(log.Contains("Level outside its table, nearest entry used: bonusHP of building 1, level 9"));
}

TEST(RegionDataTest, TablesThatCannotBePlayedToTheEndAreRefused) {
  using T = CURRENCY_TYPE;
  // One way to break the region, paired with the text that FindProblems must then report.
  struct Case {
    const char* problem;
    std::function<void(RegionData&)> spoil;
  };
  // The numbers in the messages follow from one rule: a building with n cost levels reaches level
  // n and needs n + 1 bonus entries. The home base has three costs, so its bonus table needs four
  // entries. The last case extends speed to level 4, whose final step is paid at cost index 3, so
  // the shop needs four cost levels.
  const Case cases[] = {
      {"building 2 has no cost level",
       [](RegionData& r) { r.BuildingDatas[1].listCostDataPerLevel.clear(); }},
      {"building 2 is listed twice",
       [](RegionData& r) {
         r.BuildingDatas.push_back(MakeBuilding(2, {{{{T::COIN, 1}}}}));
       }},
      {"building 2 level 0 cost of BRICK is negative (-15)",
       [](RegionData& r) { r.BuildingDatas[1].listCostDataPerLevel[0].allCostToUpgrade[0].quantity = -15; }},
      {"building 2 level 0 cost names BRICK twice",
       [](RegionData& r) { r.BuildingDatas[1].listCostDataPerLevel[0].AddCurrencyCost(T::BRICK, 1); }},
      {"building 2 level 0 cost names an unknown currency 7",
       [](RegionData& r) {
         // The cast makes an enum value outside the named currencies, something the JSON reader
         // would reject by name before validation ran.
         r.BuildingDatas[1].listCostDataPerLevel[0].AddCurrencyCost(static_cast<T>(7), 1);
       }},
      {"homeBaseData.bonusHP of building 1 has 3 entries, levels 0 to 3 need 4",
       [](RegionData& r) { r.homeBaseData.bonusHP.pop_back(); }},
      {"homeBaseData names building 9, which the region does not have",
       [](RegionData& r) { r.homeBaseData.id = 9; }},
      {"amountSurvivor of building 6 has 2 entries, levels 0 to 2 need 3",
       [](RegionData& r) { r.allShelterDatas[0].amountSurvivor.pop_back(); }},
      {"bonusLoot of building 6 has 1 entries, levels 0 to 2 need 3",
       [](RegionData& r) { r.allShelterDatas[0].bonusLoot = {0}; }},
      {"a shelter table names building 8, which the region does not have",
       [](RegionData& r) { r.allShelterDatas[0].id = 8; }},
      {"shelter table of building 6 is listed twice",
       [](RegionData& r) { r.allShelterDatas.push_back(r.allShelterDatas[0]); }},
      {"upgradeShopData names building 4, which the region does not have",
       [](RegionData& r) { r.upgradeShopData.id = 4; }},
      {"upgradeShopData.bonusLoot of building 3 has 1 entries, levels 0 to 1 need 2",
       [](RegionData& r) { r.upgradeShopData.bonusLoot = {0}; }},
      {"the upgrade shop (building 3) has 3 cost levels, its loot and speed upgrades need 4",
       [](RegionData& r) { r.upgradeShopData.bonusSpeed.push_back(40); }},
  };
  for (const Case& c : cases) {
    // A new region for each case keeps one case's damage out of the next.
    auto region = MakeRegion(1);
    c.spoil(*region);
    const std::string problems = region->FindProblems();
    // A substring search, because one broken field may lead to further messages in the same text.
    EXPECT_NE(problems.find(c.problem), std::string::npos) << c.problem << "\n  got: " << problems;
    std::string error;
    EXPECT_FALSE(region->OnLoaded(error));
    // Searching backwards from position 0 can match at the very start alone, so this is a prefix
    // test.
    EXPECT_EQ(error.rfind("region 1 cannot be played to the end: ", 0), 0u) << error;
  }
}

TEST(RegionDataTest, LoadsFromJsonThroughTheRegistry) {
  RegisterGameTypes();
  // Close to the smallest region that loads: there are no shelters, building 3 has no name, and
  // its one cost level is empty. Validation accepts a free level; that nothing is free is a rule
  // checked on the authored table instead.
  const nlohmann::json good = nlohmann::json::parse(R"({
    "type": "RegionData", "idRegion": 4, "allCurrency": ["COIN", "GOLD"],
    "BuildingDatas": [
      {"id": 1, "nameBuilding": "Home", "listCostDataPerLevel": [{"allCostToUpgrade": [{"type": "BRICK", "quantity": 5}]}]},
      {"id": 3, "listCostDataPerLevel": [{"allCostToUpgrade": []}]}
    ],
    "homeBaseData": {"id": 1, "bonusHP": [0, 1]},
    "upgradeShopData": {"id": 3, "bonusSpeed": [0, 10], "bonusLoot": [0, 1]}
  })");
  std::string error;
  auto asset = engine::Assets::ReadAsset(good, "good.json", engine::TypeRegistry::Get<RegionData>(), error);
  ASSERT_TRUE(asset) << error;
  // The pointer borrows from asset, which must stay alive while region is read.
  const auto* region = dynamic_cast<const RegionData*>(asset.get());
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(region->idRegion, 4);
  EXPECT_EQ(region->allCurrency, (std::vector<CURRENCY_TYPE>{CURRENCY_TYPE::COIN, CURRENCY_TYPE::GOLD}));
  EXPECT_EQ(region->GetCostToUpgradeLevel(1, 0)->GetValueTypeCurrency(CURRENCY_TYPE::BRICK), 5);
  EXPECT_TRUE(region->allShelterDatas.empty());

  nlohmann::json bad = good;
  // The braces become a JSON array with one element. The home base can reach level 1, so its table
  // is now one entry short.
  bad["homeBaseData"]["bonusHP"] = {0};
  EXPECT_FALSE(engine::Assets::ReadAsset(bad, "bad.json", engine::TypeRegistry::Get<RegionData>(), error));
  EXPECT_NE(
      error.find("region 4 cannot be played to the end: homeBaseData.bonusHP of building 1 has 1 entries"),
      std::string::npos)
      << error;

  // Starting again from the good document removes the short bonus table, so the unknown currency
  // is the one fault left to report.
  bad = good;
  bad["BuildingDatas"][0]["listCostDataPerLevel"][0]["allCostToUpgrade"][0]["type"] = "DIAMONDS";
  EXPECT_FALSE(engine::Assets::ReadAsset(bad, "bad.json", engine::TypeRegistry::Get<RegionData>(), error));
  EXPECT_NE(error.find("DIAMONDS"), std::string::npos) << error;
}

}  // namespace
}  // namespace game
