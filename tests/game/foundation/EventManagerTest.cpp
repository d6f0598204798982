/*
 * Exercises the hub that announces currency, building and user-data changes, and the delegate type
 * that holds listeners. The tests register lambdas that write into local variables, raise an
 * event, then compare what was recorded with the expected sequence, so both the order and the
 * number of calls are checked. The later tests change the listener list during a raise, nest
 * raises, throw from a listener, and tie a listener to the lifetime of an EventSubscription.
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
  EXPECT_NE(a, b);

  hub.UpdateCurrency(CURRENCY_TYPE::BRICK);
  hub.UpdateBuildingLevel(6, 2);
  hub.UpdateData(USER_DATA_BASIC::DAY_PLAY);
  EXPECT_EQ(calls, (std::vector<std::string>{"aBRICK", "bBRICK", "6:2", "DAY_PLAY"}));

  EXPECT_TRUE(hub.OnUserCurrencyChange.Remove(a));
  // Removal reports whether the id was still registered, so the second attempt with the same id
  // gives false.
  EXPECT_FALSE(hub.OnUserCurrencyChange.Remove(a));
  // An empty function gets 0 instead of a listener id, and the raise below still reaches just
  // listener b.
  EXPECT_EQ(hub.OnUserCurrencyChange.Add(nullptr), 0);
  calls.clear();
  hub.UpdateCurrency(CURRENCY_TYPE::COIN);
  EXPECT_EQ(calls, std::vector<std::string>{"bCOIN"});
}

TEST(EventManagerTest, ListenersMayChangeTheListDuringARaise) {
  MulticastDelegate<int> event;
  std::vector<std::string> calls;
  int second = 0;
  int self = 0;
  self = event.Add([&](int v) {
    calls.push_back("self" + std::to_string(v));
    event.Remove(self);    // removes itself while running
    event.Remove(second);  // and one that has not run yet
    // Added once, because self is already removed when the second raise comes. That raise
    // therefore meets third and late, the two listeners counted at the end.
    event.Add([&](int w) { calls.push_back("late" + std::to_string(w)); });
  });
  second = event.Add([&](int v) { calls.push_back("second" + std::to_string(v)); });
  event.Add([&](int v) { calls.push_back("third" + std::to_string(v)); });

  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"self1", "third1"})) << "added during the raise: not called yet";
  calls.clear();
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"third2", "late2"}));
  EXPECT_EQ(event.Count(), 2u);
}

TEST(EventManagerTest, NestedRaisesAndFailingListeners) {
  MulticastDelegate<int> event;
  std::vector<int> seen;
  event.Add([&](int v) {
    seen.push_back(v);
    // The guard on 1 ends the recursion. The nested raise runs through completely before the outer
    // one goes on: 1, then 2 and 20 from inside, then 10. The throwing listener is logged in both
    // raises without stopping the one after it.
    if (v == 1) event.Invoke(2);
  });
  event.Add([](int) { throw std::runtime_error("boom"); });
  event.Add([&](int v) { seen.push_back(v * 10); });
  engine::LogCapture log;
  event.Invoke(1);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 20, 10}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Event listener failed: boom"));
}

TEST(EventManagerTest, SubscriptionsRemoveTheirListener) {
  auto hub = std::make_unique<EventManager>();
  int calls = 0;
  {
    EventSubscription sub = hub->OnBuildingLevelUp.Subscribe([&](int, int) { ++calls; });
    EXPECT_TRUE(sub.IsActive());
    hub->UpdateBuildingLevel(1, 2);
    // Moving hands the registration over, so the listener goes when moved leaves the block. Levels
    // 2 and 3 are counted, level 4 is not.
    EventSubscription moved = std::move(sub);
    EXPECT_FALSE(sub.IsActive());  // NOLINT(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
    hub->UpdateBuildingLevel(1, 3);
  }
  hub->UpdateBuildingLevel(1, 4);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(hub->OnBuildingLevelUp.Count(), 0u);

  // A subscription that outlives its event does nothing when it goes.
  EventSubscription late = hub->OnBuildingLevelUp.Subscribe([&](int, int) { ++calls; });
  hub.reset();
  EXPECT_FALSE(late.IsActive());
  late.Reset();

  // A listener that drops its own subscription while running.
  MulticastDelegate<> event;
  // Declared ahead of the lambda because the lambda captures it by reference and resets it from
  // inside the call.
  EventSubscription own;
  int ran = 0;
  own = event.Subscribe([&] {
    ++ran;
    own.Reset();
  });
  event.Invoke();
  event.Invoke();
  EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace game
