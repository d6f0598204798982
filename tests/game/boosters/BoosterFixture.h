/*
 * Gives booster tests a world whose time moves only when a test steps it, in frames of a sixtieth
 * of a second. The constructor publishes the store, clock and world as the current ones before it
 * builds the profile and data manager, and the destructor withdraws the data manager, store and
 * clock before the members die. A test then calls MakeManager() once and moves time with Frame()
 * or Seconds(). The booster table is built in memory, so changes to the authored one do not alter
 * these tests.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/AssetRef.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeZone.h"
#include "game/GameTypes.h"
#include "game/boosters/BoosterData.h"
#include "game/boosters/BoosterManager.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/ProfileTables.h"
#include "game/foundation/UserProfileController.h"

namespace boostertest {

constexpr double kFrame = 1.0 / 60.0;

// A memory store and test clock, a profile behind the root object, and a booster manager with a
// small table:
//   1 HUD button  SUPER_WEAPON, X2_ATK_SPEED  120 s
//   2 on map      X2_RESOURCE                 120 s
//   3 on map      X2_RESOURCE, SPEED_UP        30 s
//   4 on map      (no talent)                  10 s
//   5 on map      SPEED_UP                     10 s
class BoosterTest : public ::testing::Test {
 public:
  BoosterTest()
      : clock(engine::DateTime(2026, 3, 15, 3, 0, 0, engine::DateTimeKind::Utc), engine::TimeZone::Utc()) {
    engine::KeyValueStore::SetCurrent(&store);
    engine::Clock::SetCurrent(&clock);
    engine::World::SetCurrent(&world);
    game::RegisterGameTypes();
    engine::GameObject* root = world.CreateGameObject("Root");
    root->SetActive(false);  // only its fields are used
    profile = root->AddComponent<game::UserProfileController>();
    // Empty tables are enough, because the tests read and write only a few plain profile values.
    profile->Init(game::ProfileTables{}, nullptr);
    auto* data = root->AddComponent<game::DataManager>();
    data->userProfile = profile;
    game::DataManager::Register(data);

    auto table = std::make_shared<game::AllBoosterData>();
    using game::BoosterTalent;
    table->allBooster = {
        Row(1, game::BoosterPositionType::UI_BUTTON,
            {BoosterTalent::SUPER_WEAPON, BoosterTalent::X2_ATK_SPEED}, 120),
        Row(2, game::BoosterPositionType::ON_MAP, {BoosterTalent::X2_RESOURCE}, 120),
        Row(3, game::BoosterPositionType::ON_MAP, {BoosterTalent::X2_RESOURCE, BoosterTalent::SPEED_UP}, 30),
        Row(4, game::BoosterPositionType::ON_MAP, {}, 10),
        Row(5, game::BoosterPositionType::ON_MAP, {BoosterTalent::SPEED_UP}, 10)};
    // The reference gets a made-up path and the table itself, so no file is read.
    boosterTable = engine::AssetRef<game::AllBoosterData>("test/boosters.json", table);
  }
  ~BoosterTest() override {
    game::DataManager::Register(nullptr);
    engine::KeyValueStore::SetCurrent(nullptr);
    engine::Clock::SetCurrent(nullptr);
  }

  static game::BoosterData Row(int id, game::BoosterPositionType where,
                               std::vector<game::BoosterTalent> talents, int seconds) {
    game::BoosterData row;
    row.id = id;
    row.nameBooster = "Booster " + std::to_string(id);
    row.boosterPositionType = where;
    row.allTalent = std::move(talents);
    row.activeLivingTimeBySecond = seconds;
    return row;
  }

  // The manager on its own object, awake (its heartbeat starts on the first frame).
  game::BoosterManager* MakeManager() {
    engine::GameObject* go = world.CreateGameObject("BoosterManager");
    // The manager wakes when its object is activated, so the table is assigned while it is still
    // inactive.
    go->SetActive(false);
    manager = go->AddComponent<game::BoosterManager>();
    manager->_boosterData = boosterTable;
    go->SetActive(true);
    return manager;
  }

  void Frame() { world.Step(kFrame); }
  // Rounds to whole frames: 0.55 s is 33 frames, even if the division gives slightly less than 33.
  void Seconds(double s) {
    for (int i = 0, n = static_cast<int>(s / kFrame + 0.5); i < n; ++i) Frame();
  }

  engine::KeyValueStore store;
  engine::TestClock clock;
  // Declared after the store and clock, so it is destroyed before them.
  engine::World world;
  game::UserProfileController* profile = nullptr;
  // Null until MakeManager() is called; the object in the world owns it, not the fixture.
  game::BoosterManager* manager = nullptr;
  engine::AssetRef<game::AllBoosterData> boosterTable;
};

}  // namespace boostertest
