/*
 * Converts between calendar fields and a single count of 100 ns ticks, and does date arithmetic on
 * that count. Construction checks the fields, then adds up whole days and the time of day; reading
 * a field back splits the day number into 400-, 100-, 4- and 1-year cycles. Results are kept
 * between MinTicks and MaxTicks, which the splitting code relies on, since it handles neither
 * negative ticks nor larger years. The kind is carried along and never changes the arithmetic.
 */
#include "engine/time/DateTime.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Entry m - 1 is the number of days before month m, and entry m is the day count through its end.
// The thirteenth entry lets December be handled like the other months.
constexpr int DaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int DaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

constexpr std::int64_t DaysPerYear = 365;
// The cycle lengths come to 1461, 36524 and 146097 days: each fourth year adds a day, each century
// drops one, and each 400 years puts one back.
constexpr std::int64_t DaysPer4Years = DaysPerYear * 4 + 1;
constexpr std::int64_t DaysPer100Years = DaysPer4Years * 25 - 1;
constexpr std::int64_t DaysPer400Years = DaysPer100Years * 4 + 1;

struct DateParts {
  int year;
  int month;
  int day;
  int dayOfYear;
};

// Days from 0001-01-01 to the first day of the given year (1..9999).
std::int64_t DaysBeforeYear(int year) {
  // Only completed years count. For 2001, y is 2000 and the sum is 730000 + 500 - 20 + 5 = 730485
  // days.
  const std::int64_t y = year - 1;
  return y * DaysPerYear + y / 4 - y / 100 + y / 400;
}

DateParts SplitDate(std::int64_t ticks) {
  std::int64_t n = ticks / DateTime::TicksPerDay;
  const std::int64_t y400 = n / DaysPer400Years;
  n -= y400 * DaysPer400Years;
  std::int64_t y100 = n / DaysPer100Years;
  // Day 146096, the last of year 400, divides by 36524 to 4, though a cycle has only centuries 0
  // to 3. Capping at 3 leaves n = 36524, then y4 = 24 and n = 1460; the cap on y1 leaves n = 365,
  // giving day 366 of year 400.
  if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
  n -= y100 * DaysPer100Years;
  const std::int64_t y4 = n / DaysPer4Years;
  n -= y4 * DaysPer4Years;
  std::int64_t y1 = n / DaysPerYear;
  if (y1 == 4) y1 = 3;  // the last day of a leap year
  n -= y1 * DaysPerYear;

  DateParts parts{};
  parts.year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  parts.dayOfYear = static_cast<int>(n) + 1;
  // y1 == 3 marks a year divisible by 4. With y4 == 24 it is a century year, which is leap only
  // when y100 == 3, so year 100 is common and year 400 is leap.
  const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
  const int* days = leap ? DaysToMonth366 : DaysToMonth365;
  // n is zero-based and below the year's length, so the search ends by month 12. In a common year
  // n = 59 passes 31 and 59 but not 90, which gives March 1.
  int month = 1;
  while (n >= days[month]) ++month;
  parts.month = month;
  parts.day = static_cast<int>(n) - days[month - 1] + 1;
  return parts;
}

std::int64_t TicksOf(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  const int* days = DateTime::IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
  // The fields must already be valid, because month indexes the table unchecked. The day is
  // one-based, hence the subtraction.
  const std::int64_t totalDays = DaysBeforeYear(year) + days[month - 1] + day - 1;
  return totalDays * DateTime::TicksPerDay + hour * DateTime::TicksPerHour +
         minute * DateTime::TicksPerMinute + second * DateTime::TicksPerSecond +
         millisecond * DateTime::TicksPerMillisecond;
}

std::int64_t CheckedTicks(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  if (!DateTime::IsValid(year, month, day, hour, minute, second, millisecond)) {
    char text[96];
    std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d.%03d", year, month, day, hour, minute,
                  second, millisecond);
    Log::Warning(std::string("DateTime fields are out of range, using 0001-01-01: ") + text);
    // Zero ticks is 0001-01-01 00:00:00; the calling constructor still applies the requested kind.
    return 0;
  }
  return TicksOf(year, month, day, hour, minute, second, millisecond);
}

void WarnClamped(const char* what) {
  Log::Warning(std::string("DateTime result out of range, clamped: ") + what);
}

}  // namespace

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : tickCount(CheckedTicks(year, month, day, 0, 0, 0, 0)), timeKind(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : tickCount(CheckedTicks(year, month, day, hour, minute, second, 0)), timeKind(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : tickCount(CheckedTicks(year, month, day, hour, minute, second, millisecond)), timeKind(kind) {}

DateTime DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
  if (ticks < MinTicks) {
    WarnClamped("ticks below 0001-01-01");
    ticks = MinTicks;
  } else if (ticks > MaxTicks) {
    WarnClamped("ticks above 9999-12-31");
    ticks = MaxTicks;
  }
  // The private constructor does no checking, so the ticks must be in range by this point.
  return DateTime(ticks, kind, 0);
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds, DateTimeKind kind) {
  // The limits are in seconds so the test runs before the multiplication, which could overflow for
  // a huge input. They come to -62135596800 and 253402300799.
  constexpr std::int64_t minSeconds = -UnixEpochTicks / TicksPerSecond;
  constexpr std::int64_t maxSeconds = (MaxTicks - UnixEpochTicks) / TicksPerSecond;
  if (seconds < minSeconds || seconds > maxSeconds) {
    WarnClamped("unix seconds");
    return DateTime(seconds < minSeconds ? MinTicks : MaxTicks, kind, 0);
  }
  return DateTime(UnixEpochTicks + seconds * TicksPerSecond, kind, 0);
}

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
  // Besides guarding the table lookup, the 0 is what makes IsValid reject a bad year or month.
  if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
  const int* days = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
  return days[month] - days[month - 1];
}

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  const int daysInMonth = DaysInMonth(year, month);
  // A second of 60 is rejected, so leap seconds cannot be represented.
  return daysInMonth > 0 && day >= 1 && day <= daysInMonth && hour >= 0 && hour < 24 && minute >= 0 &&
         minute < 60 && second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

int DateTime::Year() const { return SplitDate(tickCount).year; }
int DateTime::Month() const { return SplitDate(tickCount).month; }
int DateTime::Day() const { return SplitDate(tickCount).day; }
int DateTime::DayOfYear() const { return SplitDate(tickCount).dayOfYear; }
// The day number needs no removal first: total hours modulo 24 is the hour of the day, as ticks
// are never negative and days start at midnight.
int DateTime::Hour() const { return static_cast<int>(tickCount / TicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(tickCount / TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(tickCount / TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(tickCount / TicksPerMillisecond % 1000); }

// 0001-01-01 was a Monday.
Weekday DateTime::DayOfWeek() const { return static_cast<Weekday>((tickCount / TicksPerDay + 1) % 7); }

DateTime DateTime::Date() const { return DateTime(tickCount - tickCount % TicksPerDay, timeKind, 0); }

std::int64_t DateTime::ToUnixSeconds() const {
  // One tick before 1970 gives delta -1 and -((1 + 9999999) / 10000000) = -1, where plain division
  // would give 0.
  const std::int64_t delta = tickCount - UnixEpochTicks;
  // Round towards minus infinity so times before 1970 land on the second they fall in.
  return delta >= 0 ? delta / TicksPerSecond : -((-delta + TicksPerSecond - 1) / TicksPerSecond);
}

DateTime DateTime::AddTicks(std::int64_t delta) const {
  // tickCount is within [0, MaxTicks], so neither bound below can overflow.
  if (delta > MaxTicks - tickCount) {
    WarnClamped("addition past 9999-12-31");
    return DateTime(MaxTicks, timeKind, 0);
  }
  if (delta < -tickCount) {
    WarnClamped("subtraction before 0001-01-01");
    return DateTime(MinTicks, timeKind, 0);
  }
  return DateTime(tickCount + delta, timeKind, 0);
}

DateTime DateTime::AddScaled(double amount, std::int64_t ticksPerUnit) const {
  // The scaled amount is rounded once, at the end, so fractions of a unit survive: 1.5 seconds
  // becomes 15000000 ticks.
  const double delta = amount * static_cast<double>(ticksPerUnit);
  // Anything beyond the whole range clamps; this also keeps llround in range and catches NaN.
  constexpr double limit = static_cast<double>(MaxTicks);
  if (std::isnan(delta)) {
    Log::Warning("DateTime addition of NaN ignored");
    return *this;
  }
  // A step of MaxTicks spans the whole range, so AddTicks ends at the nearest limit from any
  // starting point, and warns if the sum would pass it.
  if (delta > limit) return AddTicks(MaxTicks);
  if (delta < -limit) return AddTicks(-MaxTicks);
  return AddTicks(std::llround(delta));
}

DateTime DateTime::AddMilliseconds(double milliseconds) const {
  return AddScaled(milliseconds, TicksPerMillisecond);
}
DateTime DateTime::AddSeconds(double seconds) const { return AddScaled(seconds, TicksPerSecond); }
DateTime DateTime::AddMinutes(double minutes) const { return AddScaled(minutes, TicksPerMinute); }
DateTime DateTime::AddHours(double hours) const { return AddScaled(hours, TicksPerHour); }
DateTime DateTime::AddDays(double days) const { return AddScaled(days, TicksPerDay); }

double DateTime::SecondsSince(DateTime other) const {
  // The subtraction is done in whole ticks before converting, since doubles cannot hold every tick
  // count of present-day size exactly.
  return static_cast<double>(TicksSince(other)) / static_cast<double>(TicksPerSecond);
}

std::string DateTime::ToString() const {
  // Splits the date once for all three fields; calling Year(), Month() and Day() would repeat the
  // work.
  const DateParts parts = SplitDate(tickCount);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", parts.year, parts.month, parts.day,
                Hour(), Minute(), Second());
  return text;
}

}  // namespace engine
