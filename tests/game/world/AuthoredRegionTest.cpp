// Walks the authored tables in data/tables the way the game will use them.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "game/GameTypes.h"
#include "game/foundation/CurrencyAvatarData.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/ProfileSetup.h"
#include "game/foundation/ProfileTestFixture.h"
#include "game/foundation/UserProfileController.h"
#include "game/world/RegionData.h"

namespace game {
namespace {

// Loads the region table for each test. A failed load leaves region empty and is merely recorded
// by the constructor, so a test that reads region must start with ASSERT_TRUE(region).
class AuthoredRegionTest : public gametest::ProfileTest {
 public:
  // The game types and the data root are set before the load that depends on them. EXPECT is used
  // because a fatal ASSERT cannot be used in a constructor.
  AuthoredRegionTest() {
    RegisterGameTypes();
    engine::Assets::SetDataRoot(SALVAGE_DATA_DIR);
    std::string error;
    region = engine::Assets::Load<RegionData>("tables/Region_1.json", &error);
    EXPECT_TRUE(region) << error;
  }
  // Empties the asset cache so that nothing loaded here is carried into the next test.
  ~AuthoredRegionTest() override { engine::Assets::Clear(); }

 protected:
  // Adds the quantities of all entries whatever their currency, so 10 bricks and 5 coins count as
  // 15. It measures how much has to be gathered, not a price in one currency; an empty list gives
  // 0.
  static int Total(const UpgradeCostData& cost) {
    int sum = 0;
    for (const auto& entry : cost.allCostToUpgrade) sum += entry.quantity;
    return sum;
  }

  engine::AssetRef<RegionData> region;
};

TEST_F(AuthoredRegionTest, FirstRegionHasTheBuildingsTheGameNeeds) {
  ASSERT_TRUE(region);
  EXPECT_EQ(region->idRegion, 1);
  EXPECT_EQ(region->FindProblems(), "");
  for (int id : {1, 2, 6, 7, 8, 13}) EXPECT_NE(region->GetBuilding(id), nullptr) << "building " << id;
  EXPECT_EQ(region->homeBaseData.id, 1);
  ASSERT_NE(region->GetBuilding(region->upgradeShopData.id), nullptr);
  // One shelter per gathered currency.
  ASSERT_EQ(region->allShelterDatas.size(), 3u);
  for (int id : {6, 7, 8}) EXPECT_NE(region->GetShelterDataById(id), nullptr) << "shelter " << id;
  // The order of allCurrency does not matter here, just that no currency is absent.
  for (CURRENCY_TYPE type : kAllCurrencyTypes)
    EXPECT_NE(std::find(region->allCurrency.begin(), region->allCurrency.end(), type),
              region->allCurrency.end());
  EXPECT_EQ(region->GetBuilding(13)->MaxLevel(), 1) << "the statue is built once";
}

TEST_F(AuthoredRegionTest, TablesCoverEveryReachableLevel) {
  ASSERT_TRUE(region);
  // The getter calls below whose results are dropped matter for what they log: the last line of
  // the test requires that no error was captured.
  engine::LogCapture log;
  for (const BuildingData& building : region->BuildingDatas) {
    ASSERT_GE(building.MaxLevel(), 1) << building.id;
    for (int level = 0; level < building.MaxLevel(); ++level) {
      // The cost at a level is the price of leaving it. A building with a top level of 3 therefore
      // has costs at 0, 1 and 2, and null at 3, which callers use as the sign that nothing more
      // can be bought.
      const UpgradeCostData* cost = region->GetCostToUpgradeLevel(building.id, level);
      ASSERT_NE(cost, nullptr) << building.id << " level " << level;
      EXPECT_GT(Total(*cost), 0) << "nothing is free: building " << building.id << " level " << level;
    }
    EXPECT_EQ(region->GetCostToUpgradeLevel(building.id, building.MaxLevel()), nullptr);
  }
  const BuildingData* home = region->GetBuilding(1);
  // Bonuses belong to the level reached, so unlike costs they are read from 0 up to and including
  // the top level.
  for (int level = 0; level <= home->MaxLevel(); ++level) region->homeBaseData.GetBonusHP(level);
  for (const ShelterData& shelter : region->allShelterDatas) {
    const int maxLevel = region->GetBuilding(shelter.id)->MaxLevel();
    for (int level = 0; level <= maxLevel; ++level) {
      shelter.GetAmountSurvivor(level);
      shelter.GetBonusLoot(level);
    }
    EXPECT_EQ(shelter.GetAmountSurvivor(0), 0) << "an unbuilt shelter keeps nobody";
    // One entry per level, with level 0 counted: a top level of 3 needs 4 entries.
    EXPECT_EQ(static_cast<int>(shelter.amountSurvivor.size()), maxLevel + 1)
        << "the board's last level is the cost list's";
  }
  // Loot and speed run from 1 (the shop built) to the tables' ends, each step paid at the level left.
  const int shop = region->upgradeShopData.id;
  // The top loot level is read for its bonus but needs no cost. With a top of 4, the steps left at
  // 1, 2 and 3 must be priced.
  for (int level = 1; level <= region->MaxLootLevel(); ++level) {
    region->upgradeShopData.GetBonusLoot(level);
    if (level < region->MaxLootLevel()) {
      EXPECT_NE(region->GetCostToUpgradeLevel(shop, level), nullptr) << level;
    }
  }
  // Speed is priced from the same cost list of the shop as loot, by its own level, so that list
  // has to be long enough for the longer of the two tables.
  for (int level = 1; level <= region->MaxSpeedLevel(); ++level) {
    region->upgradeShopData.GetBonusSpeed(level);
    if (level < region->MaxSpeedLevel()) {
      EXPECT_NE(region->GetCostToUpgradeLevel(shop, level), nullptr) << level;
    }
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(AuthoredRegionTest, PacingFromTheFirstBuildToTheStatue) {
  ASSERT_TRUE(region);
  // At about half a brick a second, the home base is a couple of minutes of play.
  const UpgradeCostData& firstHome = *region->GetCostToUpgradeLevel(1, 0);
  EXPECT_EQ(firstHome.allCostToUpgrade.size(), 1u);
  EXPECT_EQ(firstHome.allCostToUpgrade[0].type, CURRENCY_TYPE::BRICK);
  // At half a brick a second, 40 bricks take 80 seconds and 90 take 180.
  EXPECT_GE(Total(firstHome), 40);
  EXPECT_LE(Total(firstHome), 90);
  // The statue, at the 30 to 40 units a second the autoplay bot brings in late in the game
  // (every shelter full, loot and speed upgraded), is a few hours.
  const int statue = Total(*region->GetCostToUpgradeLevel(13, 0));
  // Even at 40 units a second the statue must take at least 5,400 seconds (1.5 hours), and at 30
  // at most 14,400 (4 hours). Together the bounds hold its total between 216,000 and about
  // 432,000.
  EXPECT_GE(statue / 40, 3600 * 3 / 2);
  EXPECT_LE(statue / 30, 4 * 3600);
  // Each home-base level costs more than the one before.
  for (int level = 1; level < region->GetBuilding(1)->MaxLevel(); ++level)
    EXPECT_GT(Total(*region->GetCostToUpgradeLevel(1, level)),
              Total(*region->GetCostToUpgradeLevel(1, level - 1)));
}

// A new player who is handed exactly each price buys every level of every building through the
// profile service, then every loot and speed step; nothing is left unreachable or unpaid.
TEST_F(AuthoredRegionTest, ANewPlayerCanBuyEveryLevel) {
  ASSERT_TRUE(region);
  EventManager hub;
  ProfileTables tables;
  // The tables hold plain pointers, so region and the local setup handle must stay alive for as
  // long as the profile is used.
  tables.allRegion = {region.Get()};
  const engine::AssetRef<ProfileSetup> setup = engine::Assets::Load<ProfileSetup>("tables/ProfileSetup.json");
  ASSERT_TRUE(setup);
  tables.setup = setup.Get();
  auto* profile = world.CreateGameObject("Root")->AddComponent<UserProfileController>();
  profile->Init(tables, &hub);
  // Captured from here on, so the log counts at the end cover the purchases and not the setup.
  engine::LogCapture log;

  // Hands over one price and spends it. The wallet is empty before each call and must be empty in
  // every currency after it, which shows that exactly the price was taken. The lambda has to
  // return void for ASSERT_TRUE to compile.
  auto buy = [&](const UpgradeCostData& cost) {
    for (const auto& entry : cost.allCostToUpgrade) profile->AddCurrency(entry.type, entry.quantity);
    ASSERT_TRUE(profile->IsEnoughForCost(cost));
    profile->UseForCost(cost);
    for (CURRENCY_TYPE type : kAllCurrencyTypes) EXPECT_EQ(profile->GetCurrency(type), 0);
  };
  for (const BuildingData& building : region->BuildingDatas) {
    // Paying does not raise the level, so the level-up in the body is what moves this loop on; it
    // ends when the top level has no cost and null comes back.
    while (const UpgradeCostData* cost = region->GetCostToUpgradeLevel(
               building.id, profile->GetCurrentRegionBuildingLevel(building.id))) {
      buy(*cost);
      profile->LevelUpCurrentRegionBuilding(building.id);
    }
    EXPECT_EQ(profile->GetCurrentRegionBuildingLevel(building.id), building.MaxLevel());
  }
  // Building the shop gave loot and speed level 1.
  profile->LevelUpRegionLvlLoot();
  profile->LevelUpRegionLvlSpeed();
  const int shop = region->upgradeShopData.id;
  while (profile->GetRegionLevelLoot() < region->MaxLootLevel()) {
    buy(*region->GetCostToUpgradeLevel(shop, profile->GetRegionLevelLoot()));
    profile->LevelUpRegionLvlLoot();
  }
  while (profile->GetRegionLevelSpeed() < region->MaxSpeedLevel()) {
    buy(*region->GetCostToUpgradeLevel(shop, profile->GetRegionLevelSpeed()));
    profile->LevelUpRegionLvlSpeed();
  }
  // At the top level the bonus must be the last one in the table, so no authored entry is left out
  // of reach.
  EXPECT_EQ(region->upgradeShopData.GetBonusLoot(profile->GetRegionLevelLoot()),
            region->upgradeShopData.bonusLoot.back());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

// Icons are looked up by the number of the currency; an id without an icon gives an empty name.
TEST_F(AuthoredRegionTest, CurrencyIcons) {
  std::string error;
  auto icons = engine::Assets::Load<CurrencyAvatarData>("tables/CurrencyAvatarData.json", &error);
  ASSERT_TRUE(icons) << error;
  EXPECT_EQ(icons->GetAvatarById(static_cast<int>(CURRENCY_TYPE::COIN)), "icon_coin");
  EXPECT_EQ(icons->GetAvatarById(static_cast<int>(CURRENCY_TYPE::BRICK)), "icon_brick");
  EXPECT_EQ(icons->GetAvatarById(static_cast<int>(CURRENCY_TYPE::SILVER)), "icon_silver");
  EXPECT_EQ(icons->GetAvatarById(static_cast<int>(CURRENCY_TYPE::GOLD)), "icon_gold");
  EXPECT_EQ(icons->GetAvatarById(4), "") << "no sprite";
}

}  // namespace
}  // namespace game
