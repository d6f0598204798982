/*
 * Checks the hub's events from both sides: listeners are added directly or through a subscription,
 * then one of the hub's Update methods raises the event and the recorded calls show who heard it,
 * in what order and with which arguments.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/foundation/EventManager.h"

namespace game {
namespace {

TEST(EventManagerTest, ListenersRunInTheOrderTheyWereAdded) {
  EventManager hub;
  std::vector<std::string> calls;
  hub.UpdateCurrency(CURRENCY_TYPE::GOLD);  // nobody listens: nothing happens
  const int a = hub.OnUserCurrencyChange.Add([&](CURRENCY_TYPE t) { calls.push_back("a" + ToString(t)); });
  const int b = hub.OnUserCurrencyChange.Add([&](CURRENCY_TYPE t) { calls.push_back("b" + ToString(t)); });
  hub.OnBuildingLevelUp.Add(
      [&](int id, int level) { calls.push_back(std::to_string(id) + ":" + std::to_string(level)); });
  hub.OnUserDataAssetChange.Add([&](USER_DATA_BASIC f) { calls.push_back(ToString(f)); });
  // Distinct ids let the removal below take out the first listener and leave the second in place.
  EXPECT_NE(a, b);

  hub.UpdateCurrency(CURRENCY_TYPE::BRICK);
  hub.UpdateBuildingLevel(6, 2);
  hub.UpdateData(USER_DATA_BASIC::DAY_PLAY);
  EXPECT_EQ(calls, (std::vector<std::string>{"aBRICK", "bBRICK", "6:2", "DAY_PLAY"}));

  EXPECT_TRUE(hub.OnUserCurrencyChange.Remove(a));
  EXPECT_FALSE(hub.OnUserCurrencyChange.Remove(a));
  // An empty callback gets 0 instead of an id, and the COIN update below must still reach only the
  // second listener.
  EXPECT_EQ(hub.OnUserCurrencyChange.Add(nullptr), 0);
  calls.clear();
  hub.UpdateCurrency(CURRENCY_TYPE::COIN);
  EXPECT_EQ(calls, std::vector<std::string>{"bCOIN"});
}

TEST(EventManagerTest, SubscriptionsToTheHubRemoveTheirListener) {
  auto hub = std::make_unique<EventManager>();
  int calls = 0;
  {
    engine::EventSubscription sub = hub->OnBuildingLevelUp.Subscribe([&](int, int) { ++calls; });
    EXPECT_TRUE(sub.IsActive());
    hub->UpdateBuildingLevel(1, 2);
    // The move hands the one registration over, so level 3 is counted once, not twice.
    engine::EventSubscription moved = std::move(sub);
    EXPECT_FALSE(sub.IsActive());  // NOLINT(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
    hub->UpdateBuildingLevel(1, 3);
  }
  // The inner scope's end destroyed the moved-to subscription and its listener with it, so levels
  // 2 and 3 count and level 4 does not: 1 + 1 + 0 = 2.
  hub->UpdateBuildingLevel(1, 4);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(hub->OnBuildingLevelUp.Count(), 0u);

  // A subscription that outlives its event does nothing when it goes.
  engine::EventSubscription late = hub->OnBuildingLevelUp.Subscribe([&](int, int) { ++calls; });
  // Destroying the hub takes its events along while the subscription is still held, so the reset
  // below has no event left to remove from.
  hub.reset();
  EXPECT_FALSE(late.IsActive());
  late.Reset();
}

}  // namespace
}  // namespace game
