/*
 * Checks how many days the boot counts between two starts and what it then leaves in the store.
 * The counting rule is tested alone on pairs of dates, without store or clock. The store tests
 * install a fresh store and a hand-driven clock as the current ones, then call CheckDayPass(),
 * which compares the saved date with the clock's local time and saves that time for the next call.
 */
#include <gtest/gtest.h>

#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeZone.h"
#include "game/foundation/ExtendedPrefs.h"
#include "game/foundation/PopUpWarningDataLostManager.h"
#include "game/foundation/TimeManager.h"

namespace {

using engine::DateTime;
using game::TimeManager;

DateTime Local(int year, int month, int day, int hour = 12) {
  return DateTime(year, month, day, hour, 0, 0, engine::DateTimeKind::Local);
}

TEST(BootDayCheckTest, DaysAreCountedByDayOfYearTestingOnlyTheYearsEquality) {
  struct Case {
    DateTime last;
    DateTime now;
    int days;
    const char* what;
  };
  // Within one year the days of the year are subtracted; across years 365 is added once. 4 May is
  // day 124 in both 2026 and 2030, so 124 + 365 - 124 gives 365.
  const Case cases[] = {
      {Local(2025, 12, 31), Local(2026, 1, 2), 2, "after a 365-day year: 2 + 365 - 365"},
      {Local(2024, 12, 31), Local(2025, 1, 2), 1, "after a 366-day year: 31 December is day 366"},
      {Local(2026, 5, 4, 1), Local(2026, 5, 4, 23), 0, "the same calendar day"},
      {Local(2026, 5, 4), Local(2027, 5, 4), 365, "the same day one year later"},
      {Local(2026, 5, 4), Local(2030, 5, 4), 365, "several years later still counts one year"},
      {Local(2026, 3, 10), Local(2026, 3, 7), -3, "an earlier day of the same year"},
      {Local(2026, 1, 1), Local(2026, 12, 31), 364, "first to last day of a year"},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeManager::CountDays(c.last, c.now), c.days) << c.what;
}

// The day check stores the start's date-time whatever it counted; the popups it opens are covered
// with the layer manager in BootStartUpTest.
class BootDayCheckStoreTest : public ::testing::Test {
 protected:
  // The offset is in minutes: 03:00 UTC plus 420 is 10:00 local time on 15 March.
  BootDayCheckStoreTest()
      : clock(DateTime(2026, 3, 15, 3, 0, 0, engine::DateTimeKind::Utc), engine::TimeZone::FixedOffset(420)) {
    engine::KeyValueStore::SetCurrent(&store);
    engine::Clock::SetCurrent(&clock);
    // The terms screen was shown on an earlier start, so no layer is needed here.
    store.SetInt(game::PopUpWarningDataLostManager::key_save_policy_link, 1);
  }
  ~BootDayCheckStoreTest() override {
    // The current pointers refer to this fixture's members, so they are reset before those are
    // destroyed.
    engine::Clock::SetCurrent(nullptr);
    engine::KeyValueStore::SetCurrent(nullptr);
  }

  engine::KeyValueStore store;
  engine::TestClock clock;
};

TEST_F(BootDayCheckStoreTest, AnEarlierDayCountsNegativeAndIsStored) {
  game::ExtendedPrefs::SetDateTime(TimeManager::KEY_TIME_MANAGER_SAVE_DAY, Local(2026, 3, 20));
  // 15 March is day 74 and 20 March day 79, hence -5.
  EXPECT_EQ(TimeManager::CheckDayPass(), -5);
  const DateTime stored = game::ExtendedPrefs::GetDateTime(TimeManager::KEY_TIME_MANAGER_SAVE_DAY);
  EXPECT_EQ(stored, DateTime(2026, 3, 15, 10, 0, 0)) << "the earlier date replaces the later one";
  // The kind is checked separately, as the expected value above names none.
  EXPECT_EQ(stored.Kind(), engine::DateTimeKind::Local);
}

TEST_F(BootDayCheckStoreTest, WithoutAStoredDateTheStartCountsZeroDays) {
  EXPECT_EQ(TimeManager::CheckDayPass(), 0);
  EXPECT_TRUE(store.HasKey(TimeManager::KEY_TIME_MANAGER_SAVE_DAY));
  EXPECT_EQ(store.TypeOf(TimeManager::KEY_TIME_MANAGER_SAVE_DAY), engine::KeyValueStore::ValueType::String);
  // The second call counts from the date the first one saved. 36 hours cross one midnight, so the
  // result is 1.
  clock.AdvanceSeconds(36.0 * 3600.0);
  EXPECT_EQ(TimeManager::CheckDayPass(), 1) << "10:00 on the 15th to 22:00 on the 16th";
}

}  // namespace
