/*
 * Checks how an event behaves when its listeners change the list, raise it again or throw during a
 * raise. Listeners record their calls, and the tests compare the record with the expected order.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/MulticastDelegate.h"

using namespace engine;

namespace {

TEST(MulticastDelegate, ListenersMayChangeTheListDuringARaise) {
  MulticastDelegate<int> event;
  std::vector<std::string> calls;
  // Both ids are captured by reference, since their values are known only once Add returns.
  int second = 0;
  int self = 0;
  self = event.Add([&](int v) {
    calls.push_back("self" + std::to_string(v));
    event.Remove(self);    // removes itself while running
    event.Remove(second);  // and one that has not run yet
    event.Add([&](int w) { calls.push_back("late" + std::to_string(w)); });
  });
  second = event.Add([&](int v) { calls.push_back("second" + std::to_string(v)); });
  event.Add([&](int v) { calls.push_back("third" + std::to_string(v)); });

  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"self1", "third1"})) << "added during the raise: not called yet";
  calls.clear();
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"third2", "late2"}));
  // Of the four listeners added, "third" and "late" remain.
  EXPECT_EQ(event.Count(), 2u);
}

TEST(MulticastDelegate, NestedRaisesAndFailingListeners) {
  MulticastDelegate<int> event;
  std::vector<int> seen;
  event.Add([&](int v) {
    seen.push_back(v);
    // The condition ends the recursion after one level.
    if (v == 1) event.Invoke(2);
  });
  event.Add([](int) { throw std::runtime_error("boom"); });
  event.Add([&](int v) { seen.push_back(v * 10); });
  LogCapture log;
  event.Invoke(1);
  // The outer raise records 1, the nested one runs through completely with 2 and 20, then the
  // outer one resumes with 10. The throwing listener in between stops neither.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 20, 10}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in an event listener: boom"));
}

TEST(MulticastDelegate, SubscriptionsAndEmptyListeners) {
  {
    LogCapture log;
    MulticastDelegate<> event;
    // Id 0 marks a refused listener.
    EXPECT_EQ(event.Add(nullptr), 0);
    EXPECT_FALSE(event.Subscribe(nullptr).IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Event listener refused: the function is empty"));
    EXPECT_EQ(event.Count(), 0u);
  }

  // A listener that drops its own subscription while running.
  MulticastDelegate<> event;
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
