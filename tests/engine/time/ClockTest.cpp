/*
 * Tests the clocks that give the current time as UTC and local: a manual one that stands still
 * until moved, a system one fed by a wall clock and a monotonic counter, and the process-wide
 * current clock. The system clock is driven through two fake sources, which can run together like
 * normal time or be pulled apart to imitate a changed device clock. DateTime equality ignores the
 * kind, so kinds are checked on their own.
 */
#include <memory>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/time/Clock.h"

namespace engine {

// Readable failure messages; inline because every time test file carries the same one.
inline void PrintTo(const DateTime& value, std::ostream* out) {
  // Indexed by the enum's value, so the order must match DateTimeKind. ToString stops at whole
  // seconds, hence the extra ticks in the message.
  static const char* const kinds[] = {"unspecified", "utc", "local"};
  *out << value.ToString() << " +" << value.TimeOfDayTicks() % DateTime::TicksPerSecond << " ticks ("
       << kinds[static_cast<int>(value.Kind())] << ")";
}

namespace {

TEST(ClockTest, TestClockMovesOnlyWhenTold) {
  TestClock clock;
  EXPECT_EQ(clock.UtcNow(), DateTime(2026, 1, 1));
  EXPECT_EQ(clock.UtcNow().Kind(), DateTimeKind::Utc);

  clock.SetUtcNow(DateTime(2026, 12, 31, 23, 59, 30));
  clock.AdvanceSeconds(45);
  EXPECT_EQ(clock.UtcNow(), DateTime(2027, 1, 1, 0, 0, 15));
  // A negative amount moves the clock back, here by exactly one day.
  clock.AdvanceTicks(-DateTime::TicksPerDay);
  EXPECT_EQ(clock.UtcNow(), DateTime(2026, 12, 31, 0, 0, 15));

  clock.SetZone(TimeZone::FixedOffset(7 * 60));
  EXPECT_EQ(clock.UtcNow(), DateTime(2026, 12, 31, 0, 0, 15)) << "changing zone keeps the instant";
  EXPECT_EQ(clock.LocalNow(), DateTime(2026, 12, 31, 7, 0, 15));
  EXPECT_EQ(clock.LocalNow().Kind(), DateTimeKind::Local);
  EXPECT_EQ(clock.Zone().Name(), "UTC+07:00");

  // The local time is turned into UTC through the current zone: 06:00 at +07:00 is 23:00 on the
  // day before.
  clock.SetLocalNow(DateTime(2027, 1, 1, 6, 0, 0));
  EXPECT_EQ(clock.UtcNow(), DateTime(2026, 12, 31, 23, 0, 0));
  clock.SetUtcNow(DateTime(2027, 1, 1, 6, 0, 0, DateTimeKind::Local));
  EXPECT_EQ(clock.UtcNow(), DateTime(2026, 12, 31, 23, 0, 0)) << "a local argument is converted";
}

// Drives a SystemClock with a wall clock the "player" can set and a monotonic counter.
struct FakeSources {
  DateTime wall = DateTime(2026, 5, 1, 12, 0, 0, DateTimeKind::Utc);
  // Counts in ticks and starts away from zero, so the clock has to work from differences and not
  // from the raw value.
  std::int64_t monotonic = 1'000'000;

  // Both lambdas hold this pointer, so the FakeSources must outlive the clock and stay where it
  // is.
  std::unique_ptr<SystemClock> MakeClock(TimeZone zone = TimeZone::Utc()) {
    return std::make_unique<SystemClock>([this] { return wall; }, [this] { return monotonic; },
                                         std::move(zone));
  }
  // Moves both sources by the same amount, as ordinary time does. A test that changes just one of
  // them creates a device clock change or a counter fault.
  void Elapse(double seconds) {
    wall = wall.AddSeconds(seconds);
    monotonic += static_cast<std::int64_t>(seconds * DateTime::TicksPerSecond);
  }
};

TEST(ClockTest, SystemClockIgnoresDeviceClockJumps) {
  FakeSources sources;
  const auto clock = sources.MakeClock(TimeZone::FixedOffset(-3 * 60));
  EXPECT_EQ(clock->UtcNow(), DateTime(2026, 5, 1, 12, 0, 0));
  EXPECT_EQ(clock->UtcNow().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(clock->LocalNow(), DateTime(2026, 5, 1, 9, 0, 0));

  sources.Elapse(10);
  EXPECT_EQ(clock->UtcNow(), DateTime(2026, 5, 1, 12, 0, 10));
  EXPECT_EQ(clock->DeviceClockShiftTicks(), 0);

  // The player sets the device a day ahead, then a year back: the clock keeps its own time.
  sources.wall = sources.wall.AddDays(1);
  EXPECT_EQ(clock->UtcNow(), DateTime(2026, 5, 1, 12, 0, 10));
  EXPECT_EQ(clock->DeviceClockShiftTicks(), DateTime::TicksPerDay);
  sources.wall = DateTime(2025, 5, 1, 12, 0, 10, DateTimeKind::Utc);
  sources.Elapse(5);
  EXPECT_EQ(clock->UtcNow(), DateTime(2026, 5, 1, 12, 0, 15));
  // The wall clock and the clock under test both stand at 12:00:15 but a year apart, so the shift
  // is minus 365 days.
  EXPECT_EQ(clock->DeviceClockShiftTicks(), DateTime(2025, 5, 1).TicksSince(DateTime(2026, 5, 1)));

  // A counter that steps back does not turn the clock back.
  sources.monotonic -= 60 * DateTime::TicksPerSecond;
  EXPECT_EQ(clock->UtcNow(), DateTime(2026, 5, 1, 12, 0, 15));
  // Time counts on from the highest reading seen: 60 s back and 61 s forward add 1 s. Counting
  // from the lower reading would have added 61.
  sources.monotonic += 61 * DateTime::TicksPerSecond;
  EXPECT_EQ(clock->UtcNow(), DateTime(2026, 5, 1, 12, 0, 16));

  // Resync takes the device time as it now is.
  clock->Resync();
  // Resync may move the clock backwards, here by a year, to match the device.
  EXPECT_EQ(clock->UtcNow(), sources.wall);
  EXPECT_EQ(clock->DeviceClockShiftTicks(), 0);
  sources.Elapse(2);
  EXPECT_EQ(clock->UtcNow(), sources.wall);
}

TEST(ClockTest, CurrentClockDefaultsToTheDeviceClock) {
  Clock& fallback = Clock::Current();
  EXPECT_NE(dynamic_cast<SystemClock*>(&fallback), nullptr);
  EXPECT_TRUE(fallback.Zone().IsDevice());
  {
    TestClock clock(DateTime(2030, 1, 1, DateTimeKind::Utc));
    Clock::SetCurrent(&clock);
    EXPECT_EQ(&Clock::Current(), &clock);
    EXPECT_EQ(Clock::Current().UtcNow(), DateTime(2030, 1, 1));
  }
  // The reference taken at the start must still be valid and name the same object, so the fallback
  // is kept while another clock is current.
  EXPECT_EQ(&Clock::Current(), &fallback) << "a destroyed clock stops being current";

  TestClock other;
  Clock::SetCurrent(&other);
  // Passing null gives up the override and brings the fallback back, even though the other clock
  // still exists.
  Clock::SetCurrent(nullptr);
  EXPECT_EQ(&Clock::Current(), &fallback);
}

}  // namespace
}  // namespace engine
