/*
 * Exercises the asset cache from both sides: what a successful load returns and shares, and what a
 * failed one reports. UseTestData registers the types and sets the data root, so each test calls
 * it before loading anything. The failure test runs a table of bad files and expects the same text
 * in the error string and in the log, with nothing left in the cache.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/DataTestTypes.h"
#include "engine/data/Prefab.h"
#include "engine/data/StateDump.h"

using namespace engine;
using namespace datatest;

namespace {

// UseTestData sets the data root from the same macro, so the full paths in the expected messages
// match.
const std::string kRoot = SALVAGE_TEST_DATA_DIR;

TEST(Assets, LoadsOnceAndSharesOneReadOnlyInstance) {
  UseTestData();
  EXPECT_EQ(Assets::CachedCount(), 0u);
  AssetRef<RewardTable> a = Assets::Load<RewardTable>("tables/Rewards.json");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->title, "Daily");
  ASSERT_EQ(a->costs.size(), 2u);
  EXPECT_EQ(a->costs[1].item, "boat");
  EXPECT_EQ(a->assetPath(), "tables/Rewards.json");
  // OnLoaded raises this counter, so 1 shows that the hook ran once for this instance.
  EXPECT_EQ(a->loadedCalls, 1);
  // The same file by another spelling of its path is the same instance.
  AssetRef<RewardTable> b = Assets::Load<RewardTable>("tables/./Rewards.json");
  EXPECT_EQ(a.Get(), b.Get());
  EXPECT_EQ(Assets::LoadAsset("tables/Rewards.json", nullptr).get(), a.Get());
  EXPECT_TRUE(Assets::IsCached("tables/Rewards.json"));
  // Checked at compile time: Get must return a pointer to const, or this file stops building.
  static_assert(std::is_same_v<decltype(a.Get()), const RewardTable*>, "assets are read-only");

  // A derived type loads as its base, with its nested asset loaded and shared too.
  AssetRef<RewardTable> bonus = Assets::Load<RewardTable>("tables/Bonus.json");
  ASSERT_TRUE(bonus);
  EXPECT_EQ(dynamic_cast<const BonusTable*>(bonus.Get())->bonus, 1.5f);
  // Bonus.json names Rewards.json in its next field, and the nested load finds the instance that
  // is already cached instead of making a second one.
  EXPECT_EQ(bonus->next.Get(), a.Get());
  EXPECT_EQ(DumpAsset(*bonus), nlohmann::json::parse(R"({"type": "BonusTable", "title": "Bonus", "bonus": 1.5,
                                      "next": "tables/Rewards.json", "costs": []})"));

  // Assets stay alive with their users when the cache is emptied.
  Assets::Clear();
  EXPECT_EQ(Assets::CachedCount(), 0u);
  EXPECT_EQ(a->title, "Daily");
  // The reference a still holds the old instance, so its memory can't be reused and a different
  // address proves that the file was loaded again.
  EXPECT_NE(Assets::Load<RewardTable>("tables/Rewards.json").Get(), a.Get());
}

TEST(Assets, BadFilesFailWithTheFileThePlaceAndTheReason) {
  UseTestData();
  struct Case {
    const char* path;
    std::string error;
  };
  // The expected texts are searched for as substrings, so some rows give the whole message and
  // others just the part that matters. The LoopA row lists the chain of files up to the one that
  // repeats.
  const Case cases[] = {
      {"tables/Missing.json", "Data file not found: " + kRoot + "/tables/Missing.json"},
      {"tables/BadCost.json",
       "Bad data file " + kRoot +
           "/tables/BadCost.json at /costs/1/price: expected an integer, found a string"},
      {"tables/Syntax.json",
       "Bad data file " + kRoot +
           "/tables/Syntax.json at line 3, column 18: syntax error while parsing value - unexpected ','"},
      {"tables/NoType.json",
       "Bad data file " + kRoot + "/tables/NoType.json at the top level: missing \"type\""},
      {"tables/NotAnAsset.json", "at /type: \"Mover\" is not a data asset type"},
      {"tables/Untitled.json", "Untitled.json at the top level: a reward table needs a title"},
      {"tables/LoopA.json",
       "cannot load asset \"tables/LoopA.json\": Data files refer to each other in a loop: "
       "tables/LoopA.json -> tables/LoopB.json -> tables/LoopA.json"},
      {"prefabs/Zombie.json", "Zombie.json at the top level: missing \"type\" (the data asset type name)"},
      {"/etc/passwd", "Asset path must be relative to the data folder: /etc/passwd"},
      {"tables/../../x.json", "Asset path leaves the data folder: tables/../../x.json"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case keeps a message logged by an earlier row from satisfying the
    // check.
    LogCapture log;
    std::string error;
    AssetRef<RewardTable> ref = Assets::Load<RewardTable>(c.path, &error);
    EXPECT_FALSE(ref) << c.path;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.path << "\nerror: " << error;
    EXPECT_TRUE(log.Contains(LogLevel::Error, error)) << c.path;
    // A failed load must leave no entry behind, or a later request could be handed a broken asset.
    EXPECT_FALSE(Assets::IsCached(c.path)) << c.path;
  }
  // Loaded as the wrong type: refused, while the file stays cached for those that ask right.
  std::string error;
  {
    LogCapture log;
    EXPECT_FALSE(Assets::Load<BonusTable>("tables/Rewards.json", &error));
  }
  EXPECT_EQ(error, "Data asset tables/Rewards.json is a RewardTable, not a BonusTable");
  {
    LogCapture log;
    EXPECT_FALSE(Assets::Load<Prefab>("tables/Rewards.json", &error));
  }
  EXPECT_EQ(error, "Data file is a data asset, not a prefab: tables/Rewards.json");
}

}  // namespace
