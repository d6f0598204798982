// The authored skin-shop and challenge tables, loaded through the root data container.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "game/GameTypes.h"
#include "game/features/challenges/ChallengeData.h"
#include "game/features/skinshop/SkinShopData.h"
#include "game/foundation/DataShopController.h"
#include "game/foundation/ProfileSetup.h"

namespace game {
namespace {

// Registers the types, points the loader at the real data folder and loads the root container, so
// each test starts from the shipped tables. A failed load leaves shop null, which is why tests
// that use it assert on it and its tables first.
class FeatureTablesTest : public ::testing::Test {
 public:
  FeatureTablesTest() {
    // Must come before the load: table types are looked up by name in the registry.
    RegisterGameTypes();
    engine::Assets::SetDataRoot(SALVAGE_DATA_DIR);
    std::string error;
    shop = engine::Assets::Load<DataShopController>("tables/DataShopController.json", &error);
    EXPECT_TRUE(shop) << error;
  }
  ~FeatureTablesTest() override {
    // The asset cache and the data root are shared by the whole process, and one test points the
    // root at a folder it deletes, so both are put back after each test.
    engine::Assets::Clear();
    engine::Assets::SetDataRoot(SALVAGE_DATA_DIR);
  }

 protected:
  // Reads a table from text outside the cache; the error text, empty when it loaded.
  template <class T>
  static std::string ReadError(const std::string& text) {
    // The text must be valid JSON, since parse throws on a syntax error; the faults under test are
    // in the values. An asset together with an error text fails the check below, so the empty
    // result stands for a load without complaint.
    std::string error;
    auto asset = engine::Assets::ReadAsset(nlohmann::json::parse(text), "test.json",
                                           engine::TypeRegistry::Find(T::EngineTypeName()), error);
    if (!asset) return error;
    EXPECT_EQ(error, "");
    return {};
  }

  // Holds the container and the tables it refers to for the length of a test.
  engine::AssetRef<DataShopController> shop;
};

TEST_F(FeatureTablesTest, SkinTableHasEveryItemTheGameRelies) {
  ASSERT_TRUE(shop && shop->skinShopData);
  const SkinShopData& skins = *shop->skinShopData;

  // Weapons sit in the middle of the id range: hats are 0 to 20 and 26 to 31, weapons 21 to 25.
  // That makes 27 hats and 5 weapons, so an item's kind cannot be told by comparing its id with
  // one limit.
  std::vector<int> hats, weapons;
  for (int id = 0; id <= 20; ++id) hats.push_back(id);
  for (int id = 26; id <= 31; ++id) hats.push_back(id);
  for (int id = 21; id <= 25; ++id) weapons.push_back(id);
  for (int id : hats) {
    const SkinShopItem* item = skins.GetItemById(id);
    ASSERT_NE(item, nullptr) << "hat " << id;
    EXPECT_EQ(item->type, ItemType::HAT) << "hat " << id;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_NE(skins.GetItemSpriteById(id).rfind("hat_", 0), std::string::npos) << "hat " << id;
  }
  for (int id : weapons) {
    const SkinShopItem* item = skins.GetItemById(id);
    ASSERT_NE(item, nullptr) << "weapon " << id;
    EXPECT_EQ(item->type, ItemType::WEAPON) << "weapon " << id;
    EXPECT_NE(skins.GetItemSpriteById(id).rfind("weapon_", 0), std::string::npos) << "weapon " << id;
  }
  // All expected ids were found above, so with ids unique, as checked below, equal counts rule out
  // extra rows.
  EXPECT_EQ(skins.allHats.size(), hats.size()) << "no hat beyond the ones the models exist for";
  EXPECT_EQ(skins.allWeapon.size(), weapons.size());

  // Ids are unique over both lists, and the profile gets them hats first, then weapons.
  const std::vector<int> ids = shop->MakeProfileTables().skinItemIds;
  // A set drops repeats, so equal sizes mean that no id occurs twice, not even once as a hat and
  // once as a weapon.
  EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());
  EXPECT_EQ(ids, skins.AllItemIds());
  ASSERT_EQ(ids.size(), hats.size() + weapons.size());
  // With hats first, positions 0 to 26 must be hats and the remaining five weapons.
  for (size_t i = 0; i < ids.size(); ++i)
    EXPECT_EQ(skins.GetItemById(ids[i])->type, i < skins.allHats.size() ? ItemType::HAT : ItemType::WEAPON)
        << "entry " << i;

  // The starting pair is free; items 1 and 2 are the login rewards.
  for (int id : {0, 21}) {
    EXPECT_EQ(skins.GetItemById(id)->wayToGet, WayToGet::COIN) << id;
    EXPECT_EQ(skins.GetItemById(id)->valueToGet, 0) << id;
  }
  for (int id : {1, 2}) EXPECT_EQ(skins.GetItemById(id)->wayToGet, WayToGet::LOGIN) << id;
}

TEST_F(FeatureTablesTest, ChallengeChainIsWellFormed) {
  ASSERT_TRUE(shop && shop->challengeData && shop->skinShopData);
  const ChallengeData& chain = *shop->challengeData;
  const SkinShopData& skins = *shop->skinShopData;
  ASSERT_GE(chain.challengeTasks.size(), 5u);
  // The id walk further down also starts at 1, so the first row has to be this one.
  EXPECT_EQ(chain.challengeTasks.front().id, 1) << "the main building's unlock starts challenge 1";

  std::set<int> rewards;
  for (const ChallengeTask& row : chain.challengeTasks) {
    // Tasks and amounts are matched by position, and the profile keeps three progress slots, so
    // both lists need exactly three entries.
    EXPECT_EQ(row.allTasks.size(), 3u) << "challenge " << row.id;
    EXPECT_EQ(row.amounts.size(), 3u) << "challenge " << row.id;
    const SkinShopItem* reward = skins.GetItemById(row.rewardIdItem);
    // An assertion, because the next line reads through the pointer.
    ASSERT_NE(reward, nullptr) << "challenge " << row.id;
    EXPECT_EQ(reward->wayToGet, WayToGet::CHALLENGE) << "challenge " << row.id;
    // 0 and 21 are the starting hat and weapon; a player who owns a reward from the start would
    // find nothing to claim.
    EXPECT_NE(row.rewardIdItem, 0) << "owned from the start";
    EXPECT_NE(row.rewardIdItem, 21) << "owned from the start";
    // The second part of insert's result is false when the id was there already, which marks a
    // reward handed out by two challenges.
    EXPECT_TRUE(rewards.insert(row.rewardIdItem).second) << "reward given twice: " << row.rewardIdItem;
  }

  // Following the chain from 1 visits every row once, in list order, and ends with 0.
  int id = 1;
  // The walk is bounded by the rows and stops at the first mismatch, so a chain that loops back
  // ends in a failure and not in an endless loop.
  for (const ChallengeTask& row : chain.challengeTasks) {
    ASSERT_EQ(id, row.id);
    // Compares addresses, so the lookup has to return the row in the table itself and not merely
    // an equal one.
    EXPECT_EQ(chain.GetCurrentTaskById(id), &row);
    id = chain.GetNextIdChallenge(id);
  }
  // 0 after the last row says the chain ends there.
  EXPECT_EQ(id, 0);
}

TEST_F(FeatureTablesTest, UnknownIdsFindNothing) {
  ASSERT_TRUE(shop && shop->challengeData && shop->skinShopData);
  // 32 is the first id past the highest item, 31. 0 is left out here because it is a real hat,
  // while for challenges below it means none.
  for (int id : {-1, 32, 1000}) {
    EXPECT_EQ(shop->skinShopData->GetItemById(id), nullptr) << id;
    EXPECT_EQ(shop->skinShopData->GetItemSpriteById(id), "") << id;
  }
  for (int id : {0, -1, 1000}) {
    EXPECT_EQ(shop->challengeData->GetCurrentTaskById(id), nullptr) << id;
    // An unknown id leads to 0, the same answer as the end of the chain, so a stray id ends the
    // chain instead of restarting it.
    EXPECT_EQ(shop->challengeData->GetNextIdChallenge(id), 0) << id;
  }
}

TEST_F(FeatureTablesTest, FaultyTablesAreRefusedWithTheReason) {
  engine::LogCapture log;
  // A correct hat with id 3. The cases put it in where they say ITEM, so each one is wrong only in
  // how it uses the item.
  const std::string item =
      R"({"id": 3, "indexImage": 0, "type": "HAT", "wayToGet": "COIN", "valueToGet": 5})";
  struct Case {
    const char* text;
    const char* expected;
  };
  // One fault per table: the same id twice, a hat in the weapon list, an image index of 0 with no
  // icons to point at, a wayToGet outside the known values, and a price below zero.
  const std::vector<Case> skinCases = {
      {R"({"type": "SkinShopData", "allHatIcon": ["hat_1"], "allHats": [ITEM, ITEM]})",
       "used by another item"},
      {R"({"type": "SkinShopData", "allWeaponIcon": ["w"], "allWeapon": [ITEM]})", "does not match the list"},
      {R"({"type": "SkinShopData", "allHats": [ITEM]})", "indexImage 0 is outside"},
      {R"({"type": "SkinShopData", "allHatIcon": ["h"], "allHats": [{"id": 4, "wayToGet": 9, "type": "HAT"}]})",
       "unknown wayToGet 9"},
      {R"({"type": "SkinShopData", "allHatIcon": ["h"], "allHats": [{"id": 4, "valueToGet": -1, "type": "HAT"}]})",
       "negative"},
  };
  for (const Case& c : skinCases) {
    std::string text = c.text;
    // Replaces every placeholder, searching from the start each time. The loop ends because the
    // inserted text does not itself contain ITEM in capitals.
    for (size_t at; (at = text.find("ITEM")) != std::string::npos;) text.replace(at, 4, item);
    EXPECT_NE(ReadError<SkinShopData>(text).find(c.expected), std::string::npos) << c.text;
  }

  // Each chain breaks one rule and keeps the others. Id 0 is refused as it means no challenge, and
  // task numbers in the messages count from 0, so the zero amount in second place is reported as
  // task 1.
  const std::vector<Case> chainCases = {
      {R"({"type": "ChallengeData", "challengeTasks": [{"id": 0, "allTasks": ["ONLINE_TIME", "ONLINE_TIME",
          "ONLINE_TIME"], "amounts": [1, 1, 1]}]})",
       "1 or more"},
      {R"({"type": "ChallengeData", "challengeTasks": [{"id": 1, "allTasks": ["ONLINE_TIME", "ACHIEVE_GOLD"],
          "amounts": [1, 1]}]})",
       "exactly 3 tasks"},
      {R"({"type": "ChallengeData", "challengeTasks": [{"id": 1, "allTasks": ["ONLINE_TIME", "ACHIEVE_GOLD",
          "ACHIEVE_SILVER"], "amounts": [1, 0, 1]}]})",
       "target of task 1"},
      {R"({"type": "ChallengeData", "challengeTasks": [{"id": 1, "allTasks": ["ONLINE_TIME", 12, "ACHIEVE_SILVER"],
          "amounts": [1, 1, 1]}]})",
       "unknown kind 12"},
      {R"({"type": "ChallengeData", "challengeTasks": [
          {"id": 2, "allTasks": ["ONLINE_TIME", "ACHIEVE_GOLD", "ACHIEVE_SILVER"], "amounts": [1, 1, 1]},
          {"id": 2, "allTasks": ["ONLINE_TIME", "ACHIEVE_GOLD", "ACHIEVE_SILVER"], "amounts": [1, 1, 1]}]})",
       "used by another challenge"},
  };
  for (const Case& c : chainCases)
    EXPECT_NE(ReadError<ChallengeData>(c.text).find(c.expected), std::string::npos) << c.text;
}

// Each table read here can be correct by itself; the faults show only when the container compares
// one table with another, so the test needs real files for the container to load.
TEST_F(FeatureTablesTest, ContainerRefusesTablesThatDisagree) {
  engine::LogCapture log;
  namespace fs = std::filesystem;
  const fs::path root =
      fs::temp_directory_path() /
      ("feature_tables_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  // A folder left over from an earlier run does no harm: an existing directory is accepted and the
  // copies overwrite old files.
  fs::create_directories(root / "tables");
  for (const char* name : {"Region_1.json", "SkinShopData.json", "ChallengeData.json", "ProfileSetup.json"})
    fs::copy_file(fs::path(SALVAGE_DATA_DIR) / "tables" / name, root / "tables" / name,
                  fs::copy_options::overwrite_existing);
  // The unnamed stream closes at the end of the statement, so the file is complete before anything
  // reads it. Reward 77 lies outside the item ids, which end at 31.
  std::ofstream(root / "tables" / "BadChallenges.json")
      << R"({"type": "ChallengeData", "challengeTasks": [{"id": 1, "allTasks": ["ONLINE_TIME",
          "ACHIEVE_GOLD", "ACHIEVE_SILVER"], "amounts": [1, 1, 1], "rewardIdItem": 77}]})";
  // Item 99 is in no table; 0 is a hat, 21 a weapon.
  const std::string setup = R"({"type": "ProfileSetup", "playTimeLastMinutes": 30, )";
  std::ofstream(root / "tables" / "UnknownStarter.json")
      << setup + R"("starterItems": [0, 21, 99], "starterHatId": 0, "starterWeaponId": 21})";
  // Both items exist and both are owned, so only their kinds are wrong: the hat id names a weapon
  // and the weapon id a hat.
  std::ofstream(root / "tables" / "SwappedStarters.json")
      << setup + R"("starterItems": [0, 21], "starterHatId": 21, "starterWeaponId": 0})";
  // The constructor already loaded tables under these same relative paths. Without clearing the
  // cache the container could be given those and not the ones in the new folder.
  engine::Assets::Clear();
  engine::Assets::SetDataRoot(root);

  // Puts the container's JSON together from pieces. The first part leaves the object open, each
  // piece brings its own leading comma, and an empty piece leaves the field out, which is how the
  // null cases are made.
  auto container = [](const std::string& chain, const std::string& profile) {
    return R"({"type": "DataShopController", "allRegion": ["tables/Region_1.json"],
        "skinShopData": "tables/SkinShopData.json")" +
           chain + profile + "}";
  };
  const std::string chain = R"(, "challengeData": "tables/ChallengeData.json")";
  const std::string profile = R"(, "profileSetup": "tables/ProfileSetup.json")";
  struct Case {
    std::string text;
    const char* expected;
  };
  const Case cases[] = {
      {container(R"(, "challengeData": "tables/BadChallenges.json")", profile),
       "rewards item 77, which is not in the skin table"},
      {container("", profile), "challengeData is null"},
      {container(chain, ""), "profileSetup is null"},
      {container(chain, R"(, "profileSetup": "tables/UnknownStarter.json")"),
       "starts the player with item 99, which is not in the skin table"},
      {container(chain, R"(, "profileSetup": "tables/SwappedStarters.json")"),
       "starterHatId 21 is a weapon in the skin table"},
  };
  for (const Case& c : cases)
    EXPECT_NE(ReadError<DataShopController>(c.text).find(c.expected), std::string::npos) << c.text;
  // The counterpart to the refusals: the same builder with both good pieces loads, so each refusal
  // above comes from the piece that was swapped or left out.
  EXPECT_EQ(ReadError<DataShopController>(container(chain, profile)), "");
  fs::remove_all(root);
}

// The profile setup's own rules, each refused with where and what.
TEST_F(FeatureTablesTest, FaultyProfileSetupIsRefusedWithTheReason) {
  engine::LogCapture log;
  // A valid setup left without its closing brace, so a case can add one faulty field and close the
  // object. Cases about the fields set here write out the whole object instead.
  const std::string head = R"({"type": "ProfileSetup", "starterItems": [0, 21], "starterHatId": 0, )"
                           R"("starterWeaponId": 21, "playTimeLastMinutes": 30)";
  struct Case {
    std::string text;
    const char* expected;
  };
  // Positions in the messages count from 0, so playTimeBuckets/1 is the second bucket. Its limit
  // of 300 equals the one before, which is refused because the limits must rise strictly.
  const Case cases[] = {
      {head +
           R"(, "playTimeBuckets": [{"belowSeconds": 300, "minutes": 5}, {"belowSeconds": 300, "minutes": 10}]})",
       "playTimeBuckets/1: belowSeconds 300 must be above the previous bucket's 300"},
      {head + R"(, "playTimeBuckets": [{"belowSeconds": 300, "minutes": 0}]})", "playTimeBuckets/0: minutes"},
      {R"({"type": "ProfileSetup", "starterItems": [0], "starterHatId": 0, "starterWeaponId": 21,
          "playTimeLastMinutes": 30})",
       "starterWeaponId 21 is not one of starterItems"},
      {R"({"type": "ProfileSetup", "starterItems": [0, 21], "starterHatId": 0, "starterWeaponId": 21})",
       "playTimeLastMinutes must be 1 or more"},
      {head + R"(, "upgradeSteps": [{"version": "1.0"}, {"version": "1.0"}]})",
       "upgradeSteps/1: version \"1.0\" is used by another step"},
      {head + R"(, "upgradeSteps": [{"version": ""}]})", "upgradeSteps/0: the version is empty"},
      {head + R"(, "upgradeSteps": [{"version": "2", "setFields": [{"field": 4, "value": 1}]}]})",
       "upgradeSteps/0/setFields/0: unknown field 4"},
      {head + R"(, "upgradeSteps": [{"version": "2", "setFields": [{"field": "COINS", "value": 1}]}]})",
       "COINS"},
  };
  // The table is read a second time only when the check fails, as GoogleTest evaluates the
  // streamed message just for failures; it then shows the error that really came.
  for (const Case& c : cases)
    EXPECT_NE(ReadError<ProfileSetup>(c.text).find(c.expected), std::string::npos)
        << c.text << "\n"
        << ReadError<ProfileSetup>(c.text);
}

}  // namespace
}  // namespace game
