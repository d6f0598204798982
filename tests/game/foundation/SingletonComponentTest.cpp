/*
 * Tests the rule that one live instance of a singleton component exists at a time, and that
 * TimeManager follows the engine clock. Components are added to objects in a local world, and
 * Awake has run by the time AddComponent returns, so results can be checked directly.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/Clock.h"
#include "game/foundation/SingletonComponent.h"
#include "game/foundation/TimeManager.h"

namespace game {
namespace {

class RegionBoss : public SingletonComponent<RegionBoss> {
 public:
  int ownSteps = 0;
  void Awake() override {
    SingletonComponent<RegionBoss>::Awake();
    // The base Awake destroys the object of a duplicate but still returns here, so derived set-up
    // has to stop itself. The duplicate's ownSteps stays at 0 because of this check.
    if (IsDestroyed()) return;
    ++ownSteps;
  }
};

TEST(SingletonComponentTest, FirstLiveInstanceWinsAndDuplicatesGo) {
  engine::World world;
  engine::World::SetCurrent(&world);
  EXPECT_EQ(RegionBoss::Instance(), nullptr);

  auto* first = world.CreateGameObject("First")->AddComponent<RegionBoss>();
  EXPECT_EQ(RegionBoss::Instance(), first);
  EXPECT_EQ(first->ownSteps, 1);

  engine::GameObject* duplicateObject = world.CreateGameObject("Duplicate");
  auto* duplicate = duplicateObject->AddComponent<RegionBoss>();
  EXPECT_TRUE(duplicateObject->IsDestroyed()) << "the duplicate's whole object goes";
  EXPECT_EQ(duplicate->ownSteps, 0);
  EXPECT_EQ(RegionBoss::Instance(), first);
  world.Step(1.0 / 60);

  // Once the first is destroyed it counts as absent, at once.
  engine::Destroy(first->gameObject());
  EXPECT_EQ(RegionBoss::Instance(), nullptr);
  auto* next = world.CreateGameObject("Next")->AddComponent<RegionBoss>();
  EXPECT_EQ(RegionBoss::Instance(), next);
  world.Step(1.0 / 60);
  EXPECT_EQ(RegionBoss::Instance(), next);
}

TEST(SingletonComponentTest, TimeManagerReadsTheEngineClock) {
  engine::TestClock clock(engine::DateTime(2026, 6, 1, 22, 30, 0, engine::DateTimeKind::Utc),
                          engine::TimeZone::FixedOffset(3 * 60));
  engine::Clock::SetCurrent(&clock);
  const engine::DateTime now = TimeManager::GetNow();
  // 22:30 UTC plus three hours crosses midnight, giving 01:30 on the next day.
  EXPECT_EQ(now, engine::DateTime(2026, 6, 2, 1, 30, 0));
  EXPECT_EQ(now.Kind(), engine::DateTimeKind::Local);
  engine::Clock::SetCurrent(nullptr);

  engine::World world;
  engine::World::SetCurrent(&world);
  auto* manager = world.CreateGameObject("Time")->AddComponent<TimeManager>();
  EXPECT_EQ(TimeManager::Instance(), manager);
}

}  // namespace
}  // namespace game
