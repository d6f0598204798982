/*
 * Tests the player profile service against an in-memory store, two small regions and a test clock.
 * A test writes raw keys first if it needs an older save, then calls Start, which builds a service
 * and loads the profile through Init; after that it compares the in-memory record, the stored keys
 * and the events seen on the hub. The store and clock last for the whole test, so a second Start
 * stands for the next launch of the game on the same save. Changes to tables, clock or store must
 * come before the Start meant to see them.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "game/GameTypes.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/PlayerPrefManager.h"
#include "game/foundation/ProfileSetup.h"
#include "game/foundation/ProfileTestFixture.h"
#include "game/foundation/StringHelper.h"
#include "game/foundation/UserProfileController.h"

namespace game {
namespace {

using gametest::MakeRegion;

// The regions are owned here and the tables hold plain pointers to them, so the owners are
// declared before the tables and go after them. The hub goes before the base class's world and the
// services living in it.
class UserProfileControllerTest : public gametest::ProfileTest {
 protected:
  UserProfileControllerTest() : region1(MakeRegion(1)), region2(MakeRegion(2)) {
    tables.allRegion = {region1.get(), region2.get()};
    tables.skinItemIds = {0, 5, 21, 30};
    // The game's own setup table: starter items, play-time buckets, upgrade steps.
    RegisterGameTypes();
    // The root has to be set before the load, whose path is relative to it.
    engine::Assets::SetDataRoot(SALVAGE_DATA_DIR);
    std::string error;
    setup = engine::Assets::Load<ProfileSetup>("tables/ProfileSetup.json", &error);
    EXPECT_TRUE(setup) << error;
    tables.setup = setup.Get();
  }
  ~UserProfileControllerTest() override { engine::Assets::Clear(); }

  // A new root object with a profile service, initialised like the root does at start-up.
  UserProfileController* Start(bool removeDataTest = false, bool initDataTest = false) {
    engine::GameObject* root = world.CreateGameObject("Root");
    auto* profile = root->AddComponent<UserProfileController>();
    // Both switches must be set before Init, which acts on them while it prepares the store.
    profile->isRemoveDataTest = removeDataTest;
    profile->isInitDataTest = initDataTest;
    profile->Init(tables, &hub);
    return profile;
  }

  // Reads the store, not the service's record. The default of -1 tells a key that was never
  // written from a stored 0.
  int Stored(USER_DATA_BASIC field) { return PlayerPrefManager::GetDataUserSimple(field, -1); }

  std::unique_ptr<RegionData> region1;
  std::unique_ptr<RegionData> region2;
  engine::AssetRef<ProfileSetup> setup;
  ProfileTables tables;
  EventManager hub;
};

// A store without KeyFirstTimePlayGame makes Init do the first-run work: starter items, hat and
// weapon, the first play day and the markers of the upgrade steps.
TEST_F(UserProfileControllerTest, FirstRunPreparesTheProfile) {
  UserProfileController* profile = Start();
  EXPECT_TRUE(profile->isInit);
  EXPECT_EQ(Stored(USER_DATA_BASIC::CURRENT_REGION), 0);
  EXPECT_EQ(Stored(USER_DATA_BASIC::CURRENT_HAT_WEARING), 0);
  EXPECT_EQ(Stored(USER_DATA_BASIC::CURRENT_WEAPON_ID), 21);
  EXPECT_EQ(Stored(USER_DATA_BASIC::DAY_OF_YEAR_START_PLAY), 74);  // 15 March
  EXPECT_EQ(Stored(USER_DATA_BASIC::DAY_PLAY), 1);
  EXPECT_EQ(store.GetInt("KEY_SAVE_DAY_PLAY_COUNTER"), 74);
  EXPECT_EQ(store.GetInt("KeyFirstTimePlayGame"), 1);
  // A step's marker holds 0 once it is dealt with, so the default has to be -1 for a missing
  // marker to fail here. A new player gets the markers without the steps' effects.
  EXPECT_EQ(store.GetInt("KeyFirstTimeUpdate1.0", -1), 0);
  EXPECT_EQ(store.GetInt("KeyFirstTimeUpdate0.5", -1), 0);
  EXPECT_FALSE(store.HasKey("keyDataUserCURRENT_CHALLENGE_ID")) << "a new player runs no upgrade step";
  EXPECT_TRUE(store.HasKey("keyItemOwned_Id_0"));
  EXPECT_TRUE(store.HasKey("keyItemOwned_Id_21"));

  const DataPlayer& data = profile->dataPlayer;
  EXPECT_EQ(data.listCurrency, (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(data.listAllItemContain, (std::vector<int>{0, 21}));
  EXPECT_EQ(data.listAmountReachedChallenge, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(data.dayPlay, 1);
  EXPECT_EQ(data.currentWeaponid, 21);
  EXPECT_TRUE(data.isOnMusic);
  EXPECT_TRUE(data.isOnSound);
  EXPECT_FALSE(profile->IsActivatingChallenge());
  ASSERT_EQ(data.listRegion.size(), 1u) << "only region 0 is reached";
  const RegionInventory& region = data.listRegion[0];
  EXPECT_EQ(region.id, 1);
  ASSERT_EQ(region.listBuildingData.size(), 5u);
  for (const BuildingInventory& b : region.listBuildingData) {
    EXPECT_EQ(b.levelBuilding, 0);
    // Entry 0 of the costs is the price of building it. An unbuilt building gets one zero amount
    // for each currency in that price, in the same order; building 3, for example, gets a brick
    // slot and a silver slot.
    const auto& firstCost = region1->GetBuilding(b.idBuilding)->listCostDataPerLevel[0].allCostToUpgrade;
    ASSERT_EQ(b.currentStoreResource.size(), firstCost.size()) << b.idBuilding;
    for (size_t i = 0; i < firstCost.size(); ++i) {
      EXPECT_EQ(b.currentStoreResource[i].type, firstCost[i].type);
      EXPECT_EQ(b.currentStoreResource[i].quantity, 0);
    }
  }

  // Init runs once.
  clock.AdvanceSeconds(2 * 86400.0);
  // Two days have passed, so a second pass through the day counter would have made the count 2.
  profile->Init(tables, &hub);
  EXPECT_EQ(Stored(USER_DATA_BASIC::DAY_PLAY), 1);
}

// An older profile is one that has KeyFirstTimePlayGame but lacks step markers. Its pending steps
// run and are then marked, while the starter items stay out.
TEST_F(UserProfileControllerTest, OlderProfileGetsItsUpgradeSteps) {
  store.SetInt("KeyFirstTimePlayGame", 1);
  UserProfileController* profile = Start();
  EXPECT_EQ(Stored(USER_DATA_BASIC::CURRENT_CHALLENGE_ID), 1) << "step 0.5 starts the challenge chain";
  EXPECT_EQ(store.GetInt("KeyFirstTimeUpdate1.0", -1), 0);
  EXPECT_EQ(store.GetInt("KeyFirstTimeUpdate0.5", -1), 0);
  EXPECT_TRUE(profile->IsActivatingChallenge());
  EXPECT_FALSE(store.HasKey("keyItemOwned_Id_21")) << "no first-run values";

  // A step already done is not run again.
  store.DeleteAll();
  // Here step 0.5 carries its marker and step 1.0 does not. The marker's value is 0, so it is the
  // presence of the key that counts a step as done.
  store.SetInt("KeyFirstTimePlayGame", 1);
  store.SetInt("KeyFirstTimeUpdate0.5", 0);
  Start();
  EXPECT_FALSE(store.HasKey("keyDataUserCURRENT_CHALLENGE_ID"));
  EXPECT_EQ(store.GetInt("KeyFirstTimeUpdate1.0", -1), 0);
}

// Starter items, upgrade steps and play-time buckets are whatever the setup table says; without
// the table neither the first run nor a step happens, so a later start with it still does them.
TEST_F(UserProfileControllerTest, TheSetupTableDrivesFirstRunStepsAndBuckets) {
  ProfileSetup custom;
  custom.starterItems = {5, 30};
  custom.starterHatId = 30;
  custom.starterWeaponId = 5;
  // A bucket is an upper limit in seconds, itself excluded, and the minutes reported below it.
  // With these two, 59 gives 1, 60 gives 2, and 120 falls past the last limit and gives
  // playTimeLastMinutes, 9.
  custom.playTimeBuckets = {{60, 1}, {120, 2}};
  custom.playTimeLastMinutes = 9;
  custom.upgradeSteps = {{"2.0", {{USER_DATA_BASIC::DIAMOND, 7}, {USER_DATA_BASIC::INDEX_DAILY_GIFT, 3}}},
                         {"2.1", {}}};

  engine::LogCapture log;
  tables.setup = nullptr;
  UserProfileController* bare = Start();
  // Init reports the missing table and leaves the first-play marker unwritten. Were it written,
  // the next start would take the player for an older one and the starter items would be lost.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Profile has no setup table"));
  EXPECT_FALSE(store.HasKey("KeyFirstTimePlayGame"));
  EXPECT_EQ(bare->CounterPlayTime(), 0);

  tables.setup = &custom;
  UserProfileController* profile = Start();
  EXPECT_EQ(profile->dataPlayer.listAllItemContain, (std::vector<int>{5, 30}));
  EXPECT_EQ(Stored(USER_DATA_BASIC::CURRENT_HAT_WEARING), 30);
  EXPECT_EQ(Stored(USER_DATA_BASIC::CURRENT_WEAPON_ID), 5);
  EXPECT_EQ(store.GetInt("KeyFirstTimeUpdate2.0", -1), 0);
  EXPECT_EQ(store.GetInt("KeyFirstTimeUpdate2.1", -1), 0);
  EXPECT_FALSE(store.HasKey("KeyFirstTimeUpdate0.5")) << "only the table's steps";
  const std::pair<int, int> buckets[] = {{0, 1}, {59, 1}, {60, 2}, {119, 2}, {120, 9}};
  for (const auto& [seconds, minutes] : buckets) {
    // Play time is set, not added, so each row stands on its own.
    profile->UpdateBaseItem(USER_DATA_BASIC::TIME_PLAY_SAVED, seconds);
    EXPECT_EQ(profile->CounterPlayTime(), minutes) << seconds;
  }

  // An older profile gets every field of a pending step, in order.
  store.DeleteAll();
  store.SetInt("KeyFirstTimePlayGame", 1);
  Start();
  EXPECT_EQ(Stored(USER_DATA_BASIC::DIAMOND), 7);
  EXPECT_EQ(Stored(USER_DATA_BASIC::INDEX_DAILY_GIFT), 3);
  EXPECT_EQ(store.GetInt("KeyFirstTimeUpdate2.0", -1), 0);
  EXPECT_FALSE(store.HasKey("keyItemOwned_Id_5"));
}

TEST_F(UserProfileControllerTest, PlayDaysAreCountedOncePerDayOfTheYear) {
  // Each Start below is another launch on the same store. The first counts day 1 and saves day of
  // the year 74; the next finds 74 again and adds nothing.
  Start();
  Start();  // same day
  EXPECT_EQ(Stored(USER_DATA_BASIC::DAY_PLAY), 1);
  clock.SetLocalNow(Local(2026, 3, 16, 9, 0, 0));
  Start();
  EXPECT_EQ(Stored(USER_DATA_BASIC::DAY_PLAY), 2);

  // Across the turn of the year: 31 December (day 365), then 1 January (day 1).
  clock.SetLocalNow(Local(2026, 12, 31, 23, 30, 0));
  Start();
  EXPECT_EQ(store.GetInt("KEY_SAVE_DAY_PLAY_COUNTER"), 365);
  // Ten past midnight in UTC+07:00 is still 17:10 on 31 December in UTC, so this start counts as a
  // new day only because the local date is used.
  clock.SetLocalNow(Local(2027, 1, 1, 0, 10, 0));
  Start();
  EXPECT_EQ(store.GetInt("KEY_SAVE_DAY_PLAY_COUNTER"), 1);
  // 15 March, 16 March, 31 December and 1 January make four; days without a start are not counted.
  EXPECT_EQ(Stored(USER_DATA_BASIC::DAY_PLAY), 4);

  // Only the day of the year is compared: the same day one year later counts no new day.
  clock.SetLocalNow(Local(2028, 1, 1, 12, 0, 0));
  UserProfileController* profile = Start();
  EXPECT_EQ(Stored(USER_DATA_BASIC::DAY_PLAY), 4);
  EXPECT_EQ(profile->GetBaseItem(USER_DATA_BASIC::DAY_PLAY), 4);
}

TEST_F(UserProfileControllerTest, TestSwitches) {
  // Both values are there to be wiped: the bricks show that the store was emptied, and the
  // first-play marker would otherwise keep the first run from happening.
  store.SetInt("keyQuantityCurrency_1", 500);
  store.SetInt("KeyFirstTimePlayGame", 1);
  engine::LogCapture log;
  UserProfileController* profile = Start(/*removeDataTest=*/true, /*initDataTest=*/true);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "every stored key deleted"));
  EXPECT_EQ(profile->GetCurrency(CURRENCY_TYPE::BRICK), 0) << "the store was wiped";
  EXPECT_EQ(Stored(USER_DATA_BASIC::CURRENT_WEAPON_ID), 21) << "so the first run ran";
  EXPECT_EQ(profile->idUser, UserProfileController::kTestUserId);
  EXPECT_EQ(profile->nameUser, UserProfileController::kTestUserName);
  EXPECT_EQ(profile->GetBaseItem(USER_DATA_BASIC::DIAMOND), 10000);
  EXPECT_EQ(Stored(USER_DATA_BASIC::DIAMOND), 10000);
}

TEST_F(UserProfileControllerTest, LoadTakesEveryStoredValue) {
  store.SetInt("KeyFirstTimePlayGame", 1);
  store.SetInt("KeyFirstTimeUpdate1.0", 0);
  store.SetInt("KeyFirstTimeUpdate0.5", 0);
  // This is an index into the region table, so 1 means that the first two regions are loaded. The
  // region keys further down use the id instead, which is 2 for index 1.
  store.SetInt("keyDataUserLAST_REGION_REACHED", 1);
  store.SetInt("keyDataUserCURRENT_REGION", 1);
  store.SetInt("keyDataUserTIME_PLAY_SAVED", 615);
  store.SetInt("keyDataUserCURRENT_CHALLENGE_ID", 3);
  store.SetInt("keyQuantityCurrency_2", 33);
  // Despite the key's name, its value is the region's level; the 2 at the end is the id.
  store.SetInt("keyRegionId_2", 1);
  store.SetInt("keyRegionLoot_2", 2);
  store.SetInt("keyRegionSpeed_2", 3);
  // A level above 0 means the building stands, so the brick amount stored next is not loaded into
  // the record. Building 6 has no level key, counts as unbuilt and keeps its 2 silver.
  store.SetInt("keyLevelBuilding_R2_B1", 2);
  store.SetInt("keySaveCurrentStoreBuilding_R2_B1_YBRICK", 9);  // left over from building it
  store.SetInt("keySaveCurrentStoreBuilding_R2_B6_YSILVER", 2);
  // Written as 30, 5, 99 so that the loaded list, {5, 30}, can only have its order from the skin
  // table.
  store.SetInt("keyItemOwned_Id_30", 1);
  store.SetInt("keyItemOwned_Id_5", 1);
  store.SetInt("keyItemOwned_Id_99", 1);  // not in the skin table
  store.SetInt("keyChallengeAmount_1", 4);
  // The sound setting is stored inverted: 1 is off. The music key is absent, which leaves music
  // on.
  store.SetInt("keySettingSound", 1);

  UserProfileController* profile = Start();
  const DataPlayer& data = profile->dataPlayer;
  EXPECT_EQ(data.counterTimePlay, 615);
  EXPECT_EQ(profile->GetBaseItem(USER_DATA_BASIC::TIME_PLAY_SAVED), 0) << "play time is not a base item";
  EXPECT_EQ(profile->CounterPlayTime(), 15);
  EXPECT_EQ(profile->GetCurrency(CURRENCY_TYPE::SILVER), 33);
  EXPECT_EQ(data.listAllItemContain, (std::vector<int>{5, 30})) << "table order";
  EXPECT_EQ(data.listAmountReachedChallenge, (std::vector<int>{0, 4, 0}));
  EXPECT_TRUE(data.isOnMusic);
  EXPECT_FALSE(data.isOnSound);
  ASSERT_EQ(data.listRegion.size(), 2u);
  EXPECT_EQ(data.currentRegion, 1);
  EXPECT_EQ(profile->GetRegionLevel(), 1);
  EXPECT_EQ(profile->GetRegionLevelLoot(), 2);
  EXPECT_EQ(profile->GetRegionLevelSpeed(), 3);
  EXPECT_EQ(profile->GetCurrentRegionBuildingLevel(1), 2);
  EXPECT_TRUE(data.listRegion[1].FindBuilding(1)->currentStoreResource.empty()) << "built: no pouring record";
  EXPECT_EQ(profile->GetCurrentStoreResourceAmount(1, CURRENCY_TYPE::BRICK), 0);
  EXPECT_EQ(profile->GetCurrentStoreResourceAmount(6, CURRENCY_TYPE::SILVER), 2);
  EXPECT_EQ(profile->GetCurrentRegionBuildingLevel(77), 0);
}

// The clamp acts on the loaded record only. With two regions, a last region of 9 loads both and a
// current region of 5 becomes 1; negative values both become 0.
TEST_F(UserProfileControllerTest, RegionIndicesOutsideTheTableAreClamped) {
  store.SetInt("KeyFirstTimePlayGame", 1);
  store.SetInt("keyDataUserLAST_REGION_REACHED", 9);
  store.SetInt("keyDataUserCURRENT_REGION", 5);
  {
    engine::LogCapture log;
    UserProfileController* profile = Start();
    EXPECT_EQ(profile->dataPlayer.listRegion.size(), 2u) << "every region of the table";
    EXPECT_EQ(profile->dataPlayer.currentRegion, 1);
    EXPECT_EQ(profile->dataPlayer.GetCurrentRegion()->id, 2);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Stored LAST_REGION_REACHED is outside the region table"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Stored CURRENT_REGION is outside the loaded regions"));
    EXPECT_EQ(Stored(USER_DATA_BASIC::CURRENT_REGION), 5) << "the save itself is not changed";
  }

  store.SetInt("keyDataUserLAST_REGION_REACHED", -3);
  store.SetInt("keyDataUserCURRENT_REGION", -1);
  engine::LogCapture log;
  UserProfileController* profile = Start();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
  EXPECT_EQ(profile->dataPlayer.listRegion.size(), 1u);
  EXPECT_EQ(profile->dataPlayer.currentRegion, 0);
  // Level changes go by the clamped index: region 0 has id 1, hence the R1 in the key.
  profile->LevelUpCurrentRegionBuilding(1);
  EXPECT_EQ(store.GetInt("keyLevelBuilding_R1_B1"), 1);
}

TEST_F(UserProfileControllerTest, WithoutRegionsNothingBreaks) {
  tables.allRegion.clear();
  engine::LogCapture log;
  UserProfileController* profile = Start();
  EXPECT_EQ(profile->dataPlayer.GetCurrentRegion(), nullptr);
  // The four changing calls from here on need a current region. Without one they change and store
  // nothing, and the reads after them give 0.
  profile->LevelUpCurrentRegionBuilding(1);
  profile->SetRegionLevel(2);
  profile->LevelUpRegionLvlLoot();
  profile->AddCurrentStoreResourceAmount(1, CURRENCY_TYPE::BRICK, 3);
  EXPECT_EQ(profile->GetRegionLevel(), 0);
  EXPECT_EQ(profile->GetCurrentRegionBuildingLevel(1), 0);
  EXPECT_FALSE(store.HasKey("keyLevelBuilding_R1_B1"));
  EXPECT_GE(log.Count(engine::LogLevel::Warning), 4);
}

TEST_F(UserProfileControllerTest, CurrenciesAndCosts) {
  UserProfileController* profile = Start();
  std::vector<std::pair<CURRENCY_TYPE, int>> seen;  // the currency and the stored total at the event
  // The handler runs inside AddCurrency and UseForCost. It checks that by then both the record and
  // the store hold the new total, so a listener may read either.
  hub.OnUserCurrencyChange.Add([&](CURRENCY_TYPE t) {
    seen.emplace_back(t, PlayerPrefManager::GetQuantityCurrency(static_cast<int>(t), -1));
    EXPECT_EQ(profile->GetCurrency(t), seen.back().second);
  });

  profile->AddCurrency(CURRENCY_TYPE::GOLD, 3);
  profile->AddCurrency(CURRENCY_TYPE::GOLD, -5);
  EXPECT_EQ(profile->GetCurrency(CURRENCY_TYPE::GOLD), -2) << "no bound is applied";
  EXPECT_EQ(store.GetInt("keyQuantityCurrency_3"), -2);
  EXPECT_EQ(seen, (std::vector<std::pair<CURRENCY_TYPE, int>>{{CURRENCY_TYPE::GOLD, 3},
                                                              {CURRENCY_TYPE::GOLD, -2}}));

  UpgradeCostData empty;
  // A cost without entries counts as affordable, and paying it changes nothing and raises no
  // event.
  EXPECT_TRUE(profile->IsEnoughForCost(empty));
  seen.clear();
  profile->UseForCost(empty);
  EXPECT_TRUE(seen.empty());

  UpgradeCostData cost;
  cost.AddCurrencyCost(CURRENCY_TYPE::BRICK, 10);
  cost.AddCurrencyCost(CURRENCY_TYPE::COIN, 4);
  profile->AddCurrency(CURRENCY_TYPE::BRICK, 10);
  EXPECT_FALSE(profile->IsEnoughForCost(cost));
  profile->AddCurrency(CURRENCY_TYPE::COIN, 4);
  EXPECT_TRUE(profile->IsEnoughForCost(cost));
  seen.clear();
  profile->UseForCost(cost);
  EXPECT_EQ(seen, (std::vector<std::pair<CURRENCY_TYPE, int>>{{CURRENCY_TYPE::BRICK, 0},
                                                              {CURRENCY_TYPE::COIN, 0}}));

  // A huge gain saturates instead of wrapping round.
  profile->AddCurrency(CURRENCY_TYPE::COIN, 2'000'000'000);
  profile->AddCurrency(CURRENCY_TYPE::COIN, 2'000'000'000);
  // The sum, 4,000,000,000, does not fit an int, so the total stops at the largest one.
  EXPECT_EQ(profile->GetCurrency(CURRENCY_TYPE::COIN), 2'147'483'647);

  // Without an event hub the change is stored all the same.
  seen.clear();
  profile->SetEventManager(nullptr);
  profile->AddCurrency(CURRENCY_TYPE::SILVER, 7);
  EXPECT_EQ(store.GetInt("keyQuantityCurrency_2"), 7);
  EXPECT_TRUE(seen.empty());

  // A hub that went away first is not called: the service held only a handle to it.
  auto gone = std::make_unique<EventManager>();
  int heard = 0;
  gone->OnUserCurrencyChange.Add([&](CURRENCY_TYPE) { ++heard; });
  profile->SetEventManager(gone.get());
  profile->AddCurrency(CURRENCY_TYPE::SILVER, 1);
  EXPECT_EQ(heard, 1);
  gone.reset();
  EXPECT_EQ(profile->eventManager(), nullptr);
  profile->AddCurrency(CURRENCY_TYPE::SILVER, 1);
  EXPECT_EQ(store.GetInt("keyQuantityCurrency_2"), 9);
}

TEST_F(UserProfileControllerTest, BuildingLevelsAndPouring) {
  UserProfileController* profile = Start();
  std::vector<std::pair<int, int>> events;
  hub.OnBuildingLevelUp.Add([&](int id, int level) { events.emplace_back(id, level); });

  profile->LevelUpCurrentRegionBuilding(6);  // built: no event
  EXPECT_EQ(store.GetInt("keyLevelBuilding_R1_B6"), 1);
  EXPECT_TRUE(events.empty());
  // Going from 1 to 2 is an upgrade, so this time the event is raised, and it carries the new
  // level.
  profile->LevelUpCurrentRegionBuilding(6);
  EXPECT_EQ(store.GetInt("keyLevelBuilding_R1_B6"), 2);
  EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{6, 2}}));
  EXPECT_EQ(profile->GetCurrentRegionBuildingLevel(6), 2);

  profile->LevelUpCurrentRegionBuilding(40);  // a building the table does not list is added
  EXPECT_EQ(profile->GetCurrentRegionBuildingLevel(40), 1);

  profile->AddCurrentStoreResourceAmount(2, CURRENCY_TYPE::BRICK, 5);
  profile->AddCurrentStoreResourceAmount(2, CURRENCY_TYPE::BRICK, 6);
  EXPECT_EQ(profile->GetCurrentStoreResourceAmount(2, CURRENCY_TYPE::BRICK), 11);
  EXPECT_EQ(store.GetInt("keySaveCurrentStoreBuilding_R1_B2_YBRICK"), 11);
  // A currency the building does not list: memory unchanged, the store still written.
  profile->AddCurrentStoreResourceAmount(2, CURRENCY_TYPE::GOLD, 5);
  // Building 2 is priced in bricks alone, so its record has no gold slot to add to.
  EXPECT_EQ(profile->GetCurrentStoreResourceAmount(2, CURRENCY_TYPE::GOLD), 0);
  EXPECT_EQ(store.GetInt("keySaveCurrentStoreBuilding_R1_B2_YGOLD"), 5);

  profile->SetRegionLevel(2);
  profile->LevelUpRegionLvlLoot();
  profile->LevelUpRegionLvlSpeed();
  profile->LevelUpRegionLvlSpeed();
  EXPECT_EQ(store.GetInt("keyRegionId_1"), 2);
  EXPECT_EQ(store.GetInt("keyRegionLoot_1"), 1);
  EXPECT_EQ(store.GetInt("keyRegionSpeed_1"), 2);
  EXPECT_EQ(profile->GetRegionLevelSpeed(), 2);
}

TEST_F(UserProfileControllerTest, UpdateBaseItemChangesRecordThenAnnouncesThenStores) {
  UserProfileController* profile = Start();
  struct Seen {
    USER_DATA_BASIC field;
    int record;
    int stored;
  };
  std::vector<Seen> seen;
  hub.OnUserDataAssetChange.Add([&](USER_DATA_BASIC f) {
    // Both copies are read inside the event; reading them afterwards could not show which of them
    // changed first.
    seen.push_back({f, profile->GetBaseItem(f), PlayerPrefManager::GetDataUserSimple(f, -1)});
  });

  profile->UpdateBaseItem(USER_DATA_BASIC::CURRENT_WEAPON_ID, 40);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].record, 40) << "the record has changed when the event runs";
  EXPECT_EQ(seen[0].stored, 21) << "the store has not yet";
  EXPECT_EQ(Stored(USER_DATA_BASIC::CURRENT_WEAPON_ID), 40);

  profile->UpdateBaseItem(USER_DATA_BASIC::DIAMOND, 5);
  profile->UpdateBaseItem(USER_DATA_BASIC::DIAMOND, 5);
  EXPECT_EQ(Stored(USER_DATA_BASIC::DIAMOND), 10) << "diamonds and play days are added";
  profile->UpdateBaseItem(USER_DATA_BASIC::TIME_PLAY_SAVED, 61);
  profile->UpdateBaseItem(USER_DATA_BASIC::TIME_PLAY_SAVED, 62);
  EXPECT_EQ(profile->dataPlayer.counterTimePlay, 62) << "the others are set";
  EXPECT_EQ(Stored(USER_DATA_BASIC::TIME_PLAY_SAVED), 62);

  // A new challenge clears the task progress first.
  profile->SetAmountOfChallengeReached(0, 5);
  profile->SetAmountOfChallengeReached(1, 3);
  profile->SetAmountOfChallengeReached(2, 7);
  EXPECT_EQ(store.GetInt("keyChallengeAmount_2"), 7);
  seen.clear();
  std::vector<int> progressAtEvent;
  hub.OnUserDataAssetChange.Add([&](USER_DATA_BASIC) {
    for (int i = 0; i < 3; ++i) progressAtEvent.push_back(PlayerPrefManager::GetAmountChallenge(i));
  });
  // A new challenge starts from zero: the three progress counters are reset and stored first, then
  // the event runs, then the id is stored. A listener that reads the stored id still gets the old
  // one, here -1 because a new player has no such key.
  profile->UpdateBaseItem(USER_DATA_BASIC::CURRENT_CHALLENGE_ID, 2);
  EXPECT_EQ(progressAtEvent, (std::vector<int>{0, 0, 0})) << "progress is stored before the event";
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].stored, -1) << "the challenge id is stored after it";
  EXPECT_EQ(Stored(USER_DATA_BASIC::CURRENT_CHALLENGE_ID), 2);
  EXPECT_EQ(profile->GetAmountOfChallengeReached(2), 0);
  EXPECT_TRUE(profile->IsActivatingChallenge());

  // The region fields are not changed or stored this way; the change is still announced.
  seen.clear();
  profile->UpdateBaseItem(USER_DATA_BASIC::CURRENT_REGION, 1);
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(profile->dataPlayer.currentRegion, 0);
  EXPECT_EQ(Stored(USER_DATA_BASIC::CURRENT_REGION), 0);
}

TEST_F(UserProfileControllerTest, ItemsAndPlayTimeBuckets) {
  UserProfileController* profile = Start();
  EXPECT_TRUE(profile->IsOwnedThisItem(21));
  EXPECT_FALSE(profile->IsOwnedThisItem(5));
  profile->SetUnlockItem(5);
  profile->SetUnlockItem(5);
  EXPECT_TRUE(profile->IsOwnedThisItem(5));
  // Unlocking appends, so the order is that of unlocking; the table's order comes back only with
  // the next load.
  EXPECT_EQ(profile->dataPlayer.listAllItemContain, (std::vector<int>{0, 21, 5, 5})) << "no duplicate test";
  EXPECT_TRUE(store.HasKey("keyItemOwned_Id_5"));

  // The values sit on either side of the limits of the game's own table: 299 still gives 5 minutes
  // and 300 gives 10. From 1200 seconds on the answer stays 30.
  const std::pair<int, int> buckets[] = {{0, 5},    {299, 5},  {300, 10},  {599, 10},  {600, 15},
                                         {899, 15}, {900, 20}, {1199, 20}, {1200, 30}, {100000, 30}};
  for (const auto& [seconds, minutes] : buckets) {
    profile->UpdateBaseItem(USER_DATA_BASIC::TIME_PLAY_SAVED, seconds);
    EXPECT_EQ(profile->CounterPlayTime(), minutes) << seconds;
  }
}

}  // namespace
}  // namespace game
