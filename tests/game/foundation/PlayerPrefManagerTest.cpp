/*
 * Pins down the storage contract of PlayerPrefManager: the exact key text, the stored number,
 * whether a write is flushed at once, and what reads return when nothing is stored. A shared table
 * of writes drives two of the tests, one against the fixture's memory store and one against a
 * store backed by a file. The remaining tests set or read single keys to fix the defaults and the
 * special meaning of some values. Because saved profiles are found by these keys, changing a key
 * text would orphan existing data.
 */
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/store/KeyValueStore.h"
#include "game/foundation/ExtendedPrefs.h"
#include "game/foundation/PlayerPrefManager.h"
#include "game/foundation/ProfileTestFixture.h"
#include "game/foundation/TimeManager.h"

namespace game {
namespace {

using gametest::ProfileTest;
using PlayerPrefManagerTest = ProfileTest;

// One write together with its expected trace: the key it creates, the integer found there, and
// whether the store is already saved when the call returns.
struct WriteCase {
  const char* key;
  int value;
  bool flushed;
  std::function<void()> write;
};

// The lambdas run later, against whichever store is current at that moment, which lets the same
// table serve both stores. The two settings and the upgrade marker are the entries that leave the
// store unsaved.
std::vector<WriteCase> AllWrites() {
  using P = PlayerPrefManager;
  return {
      {"keyDataUserDAY_PLAY", 4, true, [] { P::SetDataUserSimple(USER_DATA_BASIC::DAY_PLAY, 4); }},
      {"keyDataUserCURRENT_CHALLENGE_ID", 2, true,
       [] { P::SetDataUserSimple(USER_DATA_BASIC::CURRENT_CHALLENGE_ID, 2); }},
      {"keyQuantityCurrency_3", 50, true,
       [] { P::SetQuantityCurrency(static_cast<int>(CURRENCY_TYPE::GOLD), 50); }},
      {"keyRegionId_1", 2, true, [] { P::SetLevelRegion(1, 2); }},
      {"keyRegionLoot_1", 3, true, [] { P::SetRegionLevelLoot(1, 3); }},
      {"keyRegionSpeed_12", 4, true, [] { P::SetRegionLevelSpeed(12, 4); }},
      {"keyLevelBuilding_R1_B13", 1, true, [] { P::SetLevelBuildingOfRegion(1, 13, 1); }},
      {"keySaveCurrentStoreBuilding_R1_B2_YBRICK", 9, true,
       [] { P::SetCurrentStoreAtBuildingOfRegion(1, 2, CURRENCY_TYPE::BRICK, 9); }},
      {"keyItemOwned_Id_21", 1, true, [] { P::SetOwnedItem(21); }},
      {"keyChallengeAmount_2", 7, true, [] { P::SetAmountChallenge(2, 7); }},
      {"keySettingMusic", 1, false, [] { P::SetSettingMusic(TypeSettingMusic::OFF); }},
      {"keySettingSound", 1, false, [] { P::SetSettingSound(TypeSettingMusic::OFF); }},
      {"KeyFirstTimeUpdate0.5", 0, false, [] { P::MarkAsNotFirstTimeUpdate("0.5"); }},
  };
}

TEST_F(PlayerPrefManagerTest, EveryWriteUsesItsExactKey) {
  for (const WriteCase& c : AllWrites()) {
    // Starting from an empty store makes the key list prove that the write created this one key
    // and no other.
    store.DeleteAll();
    c.write();
    EXPECT_EQ(store.Keys(), std::vector<std::string>{c.key});
    // The fallback of -100 matches no expected value, so a missing entry cannot pass as a stored
    // 0.
    EXPECT_EQ(store.GetInt(c.key, -100), c.value) << c.key;
  }
}

TEST_F(PlayerPrefManagerTest, FlushedWritesReachTheFileAtOnce) {
  // The seed and the fixture's address go into the name to keep runs from sharing a directory.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("salvage-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                    "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  std::filesystem::create_directories(dir);
  {
    engine::KeyValueStore fileStore(dir / "store.json");
    engine::KeyValueStore::SetCurrent(&fileStore);
    for (const WriteCase& c : AllWrites()) {
      // Saving first clears the dirty flag, so its state after the write comes from that write
      // alone.
      fileStore.Save();
      ASSERT_FALSE(fileStore.IsDirty());
      c.write();
      EXPECT_EQ(fileStore.IsDirty(), !c.flushed) << c.key;
    }
    // The fixture's store is made current again before fileStore goes out of scope, so the current
    // pointer does not dangle.
    engine::KeyValueStore::SetCurrent(&store);
  }
  std::filesystem::remove_all(dir);
}

TEST_F(PlayerPrefManagerTest, MemberNameAndNumberAreDifferentKeys) {
  PlayerPrefManager::SetDataUserSimple(USER_DATA_BASIC::CURRENT_REGION, 1);
  EXPECT_TRUE(store.HasKey("keyDataUserCURRENT_REGION"));
  EXPECT_FALSE(store.HasKey("keyDataUser6"));
  // The field is stored under its name, so a 3 under the numeric key leaves the value read back at
  // 1.
  store.SetInt("keyDataUser6", 3);  // what a write by number would leave behind
  EXPECT_EQ(PlayerPrefManager::GetDataUserSimple(USER_DATA_BASIC::CURRENT_REGION, 0), 1);

  PlayerPrefManager::SetCurrentStoreAtBuildingOfRegion(1, 3, CURRENCY_TYPE::BRICK, 12);
  PlayerPrefManager::SetCurrentStoreAtBuildingOfRegion(1, 3, CURRENCY_TYPE::COIN, 4);
  EXPECT_EQ(store.GetInt("keySaveCurrentStoreBuilding_R1_B3_YBRICK"), 12);
  EXPECT_EQ(store.GetInt("keySaveCurrentStoreBuilding_R1_B3_YCOIN"), 4);
  EXPECT_EQ(PlayerPrefManager::GetCurrentStoreAtBuildingOfRegion(1, 3, CURRENCY_TYPE::BRICK), 12);
  // SILVER was never written for this building, and its read gives 0 although BRICK and COIN have
  // values there.
  EXPECT_EQ(PlayerPrefManager::GetCurrentStoreAtBuildingOfRegion(1, 3, CURRENCY_TYPE::SILVER), 0);
}

TEST_F(PlayerPrefManagerTest, FreshStoreDefaults) {
  using P = PlayerPrefManager;
  for (USER_DATA_BASIC field : kAllUserDataBasic)
    EXPECT_EQ(P::GetDataUserSimple(field, 0), 0) << ToString(field);
  EXPECT_EQ(P::GetDataUserSimple(USER_DATA_BASIC::DAY_PLAY, 9), 9) << "the caller's default";
  for (CURRENCY_TYPE type : kAllCurrencyTypes)
    EXPECT_EQ(P::GetQuantityCurrency(static_cast<int>(type), 0), 0);
  EXPECT_EQ(P::GetLevelRegion(1), 0);
  EXPECT_EQ(P::GetRegionLevelLoot(1), 0);
  EXPECT_EQ(P::GetRegionLevelSpeed(1), 0);
  EXPECT_EQ(P::GetLevelBuildingOfRegion(1, 1), 0);
  EXPECT_EQ(P::GetCurrentStoreAtBuildingOfRegion(1, 1, CURRENCY_TYPE::GOLD), 0);
  EXPECT_EQ(P::GetSettingOnMusic(), static_cast<int>(TypeSettingMusic::ON));
  EXPECT_EQ(P::GetSettingOnSound(), static_cast<int>(TypeSettingMusic::ON));
  EXPECT_FALSE(P::GetStateOwnedItem(0));
  EXPECT_EQ(P::GetAmountChallenge(0), 0);
  EXPECT_TRUE(P::IsFirstTimeUpdate("1.0"));
  EXPECT_TRUE(P::IsFirstTimeUpdate("0.5"));
  // A save day that was never stored reads as the current time, which the fixture's clock holds at
  // 10:00 local.
  EXPECT_EQ(ExtendedPrefs::GetDateTime(TimeManager::KEY_TIME_MANAGER_SAVE_DAY), Local(2026, 3, 15, 10));
  EXPECT_EQ(store.Size(), 0u) << "reading creates no key";
}

// A missing key and a stored 1 both count as a first update. Marking writes 0, and the mark
// belongs to one version text: finishing 0.5 leaves 1.0 pending.
TEST_F(PlayerPrefManagerTest, UpgradeStepIsPendingUntilItHoldsZero) {
  EXPECT_TRUE(PlayerPrefManager::IsFirstTimeUpdate("0.5"));
  store.SetInt("KeyFirstTimeUpdate0.5", 1);
  EXPECT_TRUE(PlayerPrefManager::IsFirstTimeUpdate("0.5"));
  PlayerPrefManager::MarkAsNotFirstTimeUpdate("0.5");
  EXPECT_FALSE(PlayerPrefManager::IsFirstTimeUpdate("0.5"));
  EXPECT_TRUE(PlayerPrefManager::IsFirstTimeUpdate("1.0"));
}

TEST_F(PlayerPrefManagerTest, OwnedItemsArePresenceOnly) {
  // Ownership is the existence of the key, so even a stored 0 means owned. Item 50 shows that ids
  // are matched in full, not by their leading digit.
  store.SetInt("keyItemOwned_Id_5", 0);
  EXPECT_TRUE(PlayerPrefManager::GetStateOwnedItem(5));
  EXPECT_FALSE(PlayerPrefManager::GetStateOwnedItem(50));
}

}  // namespace
}  // namespace game
