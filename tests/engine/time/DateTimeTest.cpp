/*
 * Pins down the DateTime value type, which counts ticks of 100 ns from 0001-01-01 and carries a
 * kind label beside them. The tests go from fields to ticks and back, then through arithmetic,
 * comparison and Unix time. Bad input does not throw: invalid fields give tick 0 and results
 * beyond either end are clamped, with a warning that the tests read through LogCapture.
 */
#include <cstdint>
#include <limits>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/time/DateTime.h"

namespace engine {

// Readable failure messages; inline because every time test file carries the same one.
inline void PrintTo(const DateTime& value, std::ostream* out) {
  // Looked up by the enum's value, so it must follow the order of DateTimeKind. A time of
  // 13:45:30.250 in UTC prints its fraction as "+2500000 ticks (utc)".
  static const char* const kinds[] = {"unspecified", "utc", "local"};
  *out << value.ToString() << " +" << value.TimeOfDayTicks() % DateTime::TicksPerSecond << " ticks ("
       << kinds[static_cast<int>(value.Kind())] << ")";
}

namespace {

TEST(DateTimeTest, TicksOfKnownDates) {
  struct Case {
    DateTime value;
    std::int64_t ticks;
  };
  // The dates sit where calendar arithmetic tends to slip: the first day, the day after February
  // in 1900 (no leap year), 29 February in 2000 and 2024, and the last millisecond. A millisecond
  // is 10,000 ticks, so that last one begins 9,999 ticks before MaxTicks.
  const Case cases[] = {
      {DateTime(1, 1, 1), 0},
      {DateTime(1970, 1, 1), 621'355'968'000'000'000},
      {DateTime(1900, 3, 1), 599'317'056'000'000'000},
      {DateTime(2000, 2, 29), 630'873'792'000'000'000},
      {DateTime(2024, 2, 29, 13, 45, 30, 250), 638'448'111'302'500'000},
      {DateTime(2026, 12, 25), 639'337'536'000'000'000},
      {DateTime(2026, 12, 25, 8, 0, 0), 639'337'536'000'000'000 + 8 * DateTime::TicksPerHour},
      {DateTime(9999, 12, 31, 23, 59, 59, 999), DateTime::MaxTicks - 9'999},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.Ticks(), c.ticks) << c.value.ToString();
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
  EXPECT_EQ(DateTime::MaxValue().Ticks(), 3'155'378'975'999'999'999);
}

// Walks every day from 0001-01-01 to 9999-12-31 and checks the split of its ticks against a counter
// that steps the calendar by hand.
TEST(DateTimeTest, EveryDayOfTheCalendarSplitsBack) {
  int year = 1;
  int month = 1;
  int day = 1;
  int dayOfYear = 1;
  // 9999 years of 365 days plus 2,424 leap days make 3,652,059 days.
  for (std::int64_t n = 0; n < 3'652'059; ++n) {
    // Takes the last tick of the day, where a split that rounds up would already give the next
    // date. The constructor check below covers the first tick of the same day.
    const DateTime date = DateTime::FromTicks(n * DateTime::TicksPerDay + DateTime::TicksPerDay - 1);
    // ASSERT leaves the test at the first mismatch; EXPECT could report millions of failures from
    // one error.
    ASSERT_EQ(date.Year(), year) << n;
    ASSERT_EQ(date.Month(), month) << n;
    ASSERT_EQ(date.Day(), day) << n;
    ASSERT_EQ(date.DayOfYear(), dayOfYear) << n;
    ASSERT_EQ(DateTime(year, month, day).Ticks(), n * DateTime::TicksPerDay) << n;
    ++dayOfYear;
    if (++day > DateTime::DaysInMonth(year, month)) {
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
        dayOfYear = 1;
      }
    }
  }
  // The hand counter must have just rolled past 9999-12-31, which shows that the month lengths add
  // up to the expected number of days.
  EXPECT_EQ(year, 10000);
}

TEST(DateTimeTest, LeapYearsAndDayOfYear) {
  // Century years are leap years only when 400 divides them, so 1900 and 2100 are not and 2000 is.
  EXPECT_FALSE(DateTime::IsLeapYear(1900));
  EXPECT_TRUE(DateTime::IsLeapYear(2000));
  EXPECT_TRUE(DateTime::IsLeapYear(2024));
  EXPECT_FALSE(DateTime::IsLeapYear(2023));
  EXPECT_FALSE(DateTime::IsLeapYear(2100));
  EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
  EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
  // An invalid month yields 0 days, so no day number can fall within it.
  EXPECT_EQ(DateTime::DaysInMonth(2024, 13), 0);

  EXPECT_EQ(DateTime(2023, 12, 31).DayOfYear(), 365);
  EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
  // 1 March is day 31 + 28 + 1 = 60, and one more in a leap year.
  EXPECT_EQ(DateTime(2023, 3, 1).DayOfYear(), 60);
  EXPECT_EQ(DateTime(2024, 3, 1).DayOfYear(), 61);
}

TEST(DateTimeTest, FieldsWeekdayAndText) {
  const DateTime t(2024, 2, 29, 13, 45, 30, 250, DateTimeKind::Utc);
  EXPECT_EQ(t.Year(), 2024);
  EXPECT_EQ(t.Month(), 2);
  EXPECT_EQ(t.Day(), 29);
  EXPECT_EQ(t.Hour(), 13);
  EXPECT_EQ(t.Minute(), 45);
  EXPECT_EQ(t.Second(), 30);
  EXPECT_EQ(t.Millisecond(), 250);
  EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(t.Date(), DateTime(2024, 2, 29));
  // Cutting off the time of day keeps the kind. It needs its own check because the equality above
  // does not look at it.
  EXPECT_EQ(t.Date().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(t.TimeOfDayTicks(), t.Ticks() - DateTime(2024, 2, 29).Ticks());
  // The 250 ms are dropped from the text, not rounded into the seconds.
  EXPECT_EQ(t.ToString(), "2024-02-29 13:45:30");
  EXPECT_EQ(DateTime(2026, 12, 25, 8, 0, 0).ToString(), "2026-12-25 08:00:00");
  EXPECT_EQ(DateTime::MinValue().ToString(), "0001-01-01 00:00:00");

  EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), Weekday::Monday);
  // 1970-01-01 lies 719,162 days after the Monday of 0001-01-01. Divided by 7 that leaves 3, and
  // three days after Monday is Thursday.
  EXPECT_EQ(DateTime(1970, 1, 1).DayOfWeek(), Weekday::Thursday);
  EXPECT_EQ(DateTime(2024, 2, 29).DayOfWeek(), Weekday::Thursday);
  EXPECT_EQ(DateTime(2026, 12, 25).DayOfWeek(), Weekday::Friday);
  EXPECT_EQ(DateTime(2026, 12, 27).DayOfWeek(), Weekday::Sunday);
}

TEST(DateTimeTest, InvalidFieldsGiveMinValueAndWarn) {
  struct Case {
    int year, month, day, hour, minute, second, millisecond;
  };
  // Each row breaks a single field and keeps the rest valid, so a missing check on that field
  // shows up by itself. Second 60 is refused too, which leaves no room for leap seconds.
  const Case cases[] = {{2023, 2, 29, 0, 0, 0, 0}, {1900, 2, 29, 0, 0, 0, 0},   {2024, 13, 1, 0, 0, 0, 0},
                        {2024, 0, 1, 0, 0, 0, 0},  {0, 1, 1, 0, 0, 0, 0},       {10000, 1, 1, 0, 0, 0, 0},
                        {2024, 4, 31, 0, 0, 0, 0}, {2024, 1, 1, 24, 0, 0, 0},   {2024, 1, 1, 0, 60, 0, 0},
                        {2024, 1, 1, 0, 0, 60, 0}, {2024, 1, 1, 0, 0, 0, 1000}, {2024, 1, 1, -1, 0, 0, 0}};
  for (const Case& c : cases) {
    // A fresh capture for each row, so a warning from an earlier row cannot satisfy this one.
    LogCapture log;
    EXPECT_FALSE(DateTime::IsValid(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond));
    const DateTime t(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond, DateTimeKind::Local);
    EXPECT_EQ(t.Ticks(), 0) << c.year << "-" << c.month << "-" << c.day;
    // The requested kind is kept even when the fields are rejected, so the result is tick 0 with
    // the caller's label.
    EXPECT_EQ(t.Kind(), DateTimeKind::Local);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "DateTime fields are out of range"));
  }
}

TEST(DateTimeTest, ArithmeticAcrossBoundaries) {
  const DateTime lastSecond(2024, 12, 31, 23, 59, 59, DateTimeKind::Local);
  const DateTime next = lastSecond.AddSeconds(1);
  // One second carries through minute, hour, day, month and year at once.
  EXPECT_EQ(next, DateTime(2025, 1, 1));
  EXPECT_EQ(next.Kind(), DateTimeKind::Local);
  EXPECT_EQ(DateTime(2025, 1, 1).AddDays(-1), DateTime(2024, 12, 31));
  EXPECT_EQ(DateTime(2024, 2, 28).AddDays(1), DateTime(2024, 2, 29));
  EXPECT_EQ(DateTime(2023, 2, 28).AddDays(1), DateTime(2023, 3, 1));
  EXPECT_EQ(DateTime(2024, 1, 1).AddHours(36), DateTime(2024, 1, 2, 12, 0, 0));
  EXPECT_EQ(DateTime(2024, 1, 1).AddMinutes(-1), DateTime(2023, 12, 31, 23, 59, 0));
  // Fractions of the unit count: 1.5 ms is 15,000 ticks, not 10,000.
  EXPECT_EQ(DateTime(2024, 1, 1).AddMilliseconds(1.5).Ticks() - DateTime(2024, 1, 1).Ticks(), 15'000);
  // Rounds to the nearest tick rather than truncating 0.3 s * 1e7 = 2999999.9999...
  EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(0.3).TicksSince(DateTime(2024, 1, 1)), 3'000'000);
  EXPECT_EQ(DateTime(2024, 1, 1).AddTicks(7).Ticks(), DateTime(2024, 1, 1).Ticks() + 7);

  EXPECT_EQ(DateTime(2024, 1, 2).TicksSince(DateTime(2024, 1, 1)), DateTime::TicksPerDay);
  // The difference is signed: the argument is the later time here, so the result is negative.
  EXPECT_DOUBLE_EQ(DateTime(2024, 1, 1).SecondsSince(DateTime(2024, 1, 1, 0, 0, 30)), -30.0);
}

TEST(DateTimeTest, ArithmeticClampsAtTheEnds) {
  LogCapture log;
  EXPECT_EQ(DateTime::MaxValue().AddTicks(1), DateTime::MaxValue());
  EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
  // 1e300 days does not fit a 64-bit tick count, and converting such a double to an integer is
  // undefined in C++, so the limit has to be applied before the conversion.
  EXPECT_EQ(DateTime(2024, 1, 1).AddDays(1e300), DateTime::MaxValue());
  EXPECT_EQ(DateTime(2024, 1, 1).AddDays(-1e300), DateTime::MinValue());
  // Adding INT64_MAX to the ticks of 2024 would overflow the signed sum, so a range check made
  // after the addition would come too late.
  EXPECT_EQ(DateTime(2024, 1, 1).AddTicks(INT64_MAX), DateTime::MaxValue());
  EXPECT_EQ(DateTime(2024, 1, 1).AddTicks(INT64_MIN), DateTime::MinValue());
  EXPECT_EQ(DateTime::FromTicks(-1), DateTime::MinValue());
  EXPECT_EQ(DateTime::FromTicks(INT64_MAX), DateTime::MaxValue());
  // NaN is neither too large nor too small, so there is no end to clamp to; the value stays as it
  // was.
  EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(std::numeric_limits<double>::quiet_NaN()), DateTime(2024, 1, 1));
  // Nine calls above, one warning from each, including the NaN case.
  EXPECT_EQ(log.Count(LogLevel::Warning), 9);
}

TEST(DateTimeTest, ComparisonIgnoresKind) {
  const DateTime utc(2024, 5, 1, 10, 0, 0, DateTimeKind::Utc);
  const DateTime local(2024, 5, 1, 10, 0, 0, DateTimeKind::Local);
  // Equality compares ticks alone, so 10:00 UTC equals 10:00 local even where these are different
  // instants. Convert to one kind before comparing times of mixed kinds.
  EXPECT_EQ(utc, local);
  EXPECT_LT(utc, utc.AddTicks(1));
  EXPECT_GE(utc, local);
  EXPECT_EQ(utc.WithKind(DateTimeKind::Local).Kind(), DateTimeKind::Local);
  // WithKind changes the label and leaves the ticks alone; it does not convert between zones.
  EXPECT_EQ(utc.WithKind(DateTimeKind::Local).Ticks(), utc.Ticks());
}

TEST(DateTimeTest, UnixSeconds) {
  EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime(1970, 1, 1));
  EXPECT_EQ(DateTime::FromUnixSeconds(0).Kind(), DateTimeKind::Utc);
  // 1,798,156,800 s is 20,812 whole days of 86,400 s, so it falls on midnight.
  EXPECT_EQ(DateTime::FromUnixSeconds(1'798'156'800), DateTime(2026, 12, 25));
  EXPECT_EQ(DateTime(2026, 12, 25).ToUnixSeconds(), 1'798'156'800);
  // Before 1970 the second rounds down, not towards zero.
  EXPECT_EQ(DateTime(1970, 1, 1).AddTicks(-1).ToUnixSeconds(), -1);
  // Exactly one second before the epoch is also -1: rounding down must not push a whole second on
  // to -2.
  EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59).ToUnixSeconds(), -1);
}

}  // namespace
}  // namespace engine
