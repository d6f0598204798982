#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Which clock a DateTime is read on. The numbering matches the two high bits the save data uses
// for encoded date-times (bit 62 = UTC, bit 63 = local).
enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

enum class Weekday { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A calendar date and time of day, held as ticks: 100 ns intervals since 0001-01-01 00:00:00 in the
// proleptic Gregorian calendar, plus a kind. Valid ticks run from MinTicks (0001-01-01 00:00:00) to
// MaxTicks (9999-12-31 23:59:59.9999999).
//
// Nothing here throws: invalid calendar fields give MinValue, and arithmetic that would leave the
// valid range is clamped to MinValue/MaxValue; both log a warning.
//
// Comparisons look at the ticks only, not at the kind (a local 10:00 equals a UTC 10:00); convert with
// a TimeZone first when the kinds differ.
class DateTime {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
  static constexpr std::int64_t MinTicks = 0;
  // 3652059 days from 0001-01-01 to 10000-01-01, minus one tick.
  static constexpr std::int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;
  // Ticks of 1970-01-01 00:00:00.
  static constexpr std::int64_t UnixEpochTicks = 719'162 * TicksPerDay;

  // 0001-01-01 00:00:00, unspecified kind.
  constexpr DateTime() = default;
  DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second,
           DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
           DateTimeKind kind = DateTimeKind::Unspecified);

  // Ticks outside [MinTicks, MaxTicks] are clamped (with a warning).
  static DateTime FromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // Seconds since 1970-01-01 00:00:00 UTC.
  static DateTime FromUnixSeconds(std::int64_t seconds, DateTimeKind kind = DateTimeKind::Utc);
  static constexpr DateTime MinValue() { return DateTime(); }
  static constexpr DateTime MaxValue() { return DateTime(MaxTicks, DateTimeKind::Unspecified, 0); }

  static bool IsLeapYear(int year);
  // 0 for a month outside 1..12 or a year outside 1..9999.
  static int DaysInMonth(int year, int month);
  static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                      int millisecond = 0);

  constexpr std::int64_t Ticks() const { return tickCount; }
  constexpr DateTimeKind Kind() const { return timeKind; }
  // Same ticks, another kind (no conversion).
  constexpr DateTime WithKind(DateTimeKind newKind) const { return DateTime(tickCount, newKind, 0); }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  // 1..366.
  int DayOfYear() const;
  Weekday DayOfWeek() const;
  // Midnight at the start of this day, same kind.
  DateTime Date() const;
  // Ticks since midnight.
  std::int64_t TimeOfDayTicks() const { return tickCount % TicksPerDay; }
  // Whole seconds since 1970-01-01 00:00:00 of the same kind (rounded down).
  std::int64_t ToUnixSeconds() const;

  DateTime AddTicks(std::int64_t delta) const;
  // Fractional amounts are rounded to the nearest tick.
  DateTime AddMilliseconds(double milliseconds) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddHours(double hours) const;
  DateTime AddDays(double days) const;

  // this - other, in ticks / seconds (negative when this is earlier). Kinds are ignored.
  std::int64_t TicksSince(DateTime other) const { return tickCount - other.tickCount; }
  double SecondsSince(DateTime other) const;

  // "2026-12-25 08:00:00" (sub-second digits are left out).
  std::string ToString() const;

  friend constexpr bool operator==(DateTime a, DateTime b) { return a.tickCount == b.tickCount; }
  friend constexpr bool operator!=(DateTime a, DateTime b) { return a.tickCount != b.tickCount; }
  friend constexpr bool operator<(DateTime a, DateTime b) { return a.tickCount < b.tickCount; }
  friend constexpr bool operator<=(DateTime a, DateTime b) { return a.tickCount <= b.tickCount; }
  friend constexpr bool operator>(DateTime a, DateTime b) { return a.tickCount > b.tickCount; }
  friend constexpr bool operator>=(DateTime a, DateTime b) { return a.tickCount >= b.tickCount; }

 private:
  // Unchecked; the int tag keeps it apart from the public constructors.
  constexpr DateTime(std::int64_t rawTicks, DateTimeKind rawKind, int)
      : tickCount(rawTicks), timeKind(rawKind) {}
  DateTime AddScaled(double amount, std::int64_t ticksPerUnit) const;

  std::int64_t tickCount = 0;
  DateTimeKind timeKind = DateTimeKind::Unspecified;
};

}  // namespace engine
