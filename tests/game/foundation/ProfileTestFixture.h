#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeZone.h"
#include "game/world/RegionData.h"

namespace gametest {

// A fresh memory-only store, a test clock in UTC+07:00 standing at 2026-03-15 10:00 local time
// (day 74 of the year) and a world, all made current for the test and released after it.
class ProfileTest : public ::testing::Test {
 public:
  static constexpr int kZoneMinutes = 7 * 60;

  ProfileTest()
      : clock(engine::DateTime(2026, 3, 15, 3, 0, 0, engine::DateTimeKind::Utc),
              engine::TimeZone::FixedOffset(kZoneMinutes)) {
    engine::KeyValueStore::SetCurrent(&store);
    engine::Clock::SetCurrent(&clock);
    engine::World::SetCurrent(&world);
  }
  ~ProfileTest() override {
    engine::KeyValueStore::SetCurrent(nullptr);
    engine::Clock::SetCurrent(nullptr);
  }

 protected:
  // A local wall-clock time in the clock's zone.
  static engine::DateTime Local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return engine::DateTime(year, month, day, hour, minute, second, engine::DateTimeKind::Local);
  }

  engine::KeyValueStore store;
  engine::TestClock clock;
  engine::World world;
};

// A building whose cost levels each hold the given (currency, quantity) pairs.
struct CostLevel {
  std::vector<game::CurrencyQuantityData> entries;
};

inline game::BuildingData MakeBuilding(int id, std::initializer_list<CostLevel> levels) {
  game::BuildingData building;
  building.id = id;
  building.nameBuilding = "Building " + std::to_string(id);
  for (const CostLevel& level : levels) {
    game::UpgradeCostData cost;
    cost.allCostToUpgrade = level.entries;
    building.listCostDataPerLevel.push_back(cost);
  }
  return building;
}

// A small sound region: home base 1 (3 levels), trader 2, upgrade shop 3 (loot and speed to 3),
// brick shelter 6 (2 levels) and the statue 13.
inline std::unique_ptr<game::RegionData> MakeRegion(int idRegion) {
  using game::CURRENCY_TYPE;
  auto region = std::make_unique<game::RegionData>();
  region->idRegion = idRegion;
  region->allCurrency = {CURRENCY_TYPE::COIN, CURRENCY_TYPE::BRICK};
  region->BuildingDatas = {
      MakeBuilding(1, {{{{CURRENCY_TYPE::BRICK, 10}}},
                       {{{CURRENCY_TYPE::BRICK, 20}, {CURRENCY_TYPE::COIN, 5}}},
                       {{{CURRENCY_TYPE::BRICK, 40}}}}),
      MakeBuilding(2, {{{{CURRENCY_TYPE::BRICK, 15}}}}),
      MakeBuilding(3, {{{{CURRENCY_TYPE::BRICK, 5}, {CURRENCY_TYPE::SILVER, 2}}},
                       {{{CURRENCY_TYPE::COIN, 10}}},
                       {{{CURRENCY_TYPE::COIN, 20}}}}),
      MakeBuilding(
          6, {{{{CURRENCY_TYPE::BRICK, 8}, {CURRENCY_TYPE::SILVER, 3}}}, {{{CURRENCY_TYPE::COIN, 30}}}}),
      MakeBuilding(13, {{{{CURRENCY_TYPE::GOLD, 100}}}}),
  };
  region->homeBaseData.id = 1;
  region->homeBaseData.bonusHP = {0, 1, 2, 3};
  game::ShelterData shelter;
  shelter.id = 6;
  shelter.amountSurvivor = {0, 2, 3};
  shelter.bonusLoot = {0, 1, 2};
  region->allShelterDatas = {shelter};
  region->upgradeShopData.id = 3;
  region->upgradeShopData.bonusLoot = {0, 1, 2, 3};
  region->upgradeShopData.bonusSpeed = {0, 10, 20, 30};
  return region;
}

}  // namespace gametest
