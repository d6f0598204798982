/*
 * Finds the offset between UTC and local time and applies it in either direction. A fixed zone
 * returns its stored offset, while the device zone asks localtime_r and measures how far the
 * returned fields lie from the instant passed in. Going from UTC to local takes one lookup; the
 * reverse has to search, because the offset depends on the instant being sought. Converted ticks
 * are clamped to the DateTime range.
 */
#include "engine/time/TimeZone.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::int64_t SecondsPerDay = 86'400;

// Days since 1970-01-01 of a proleptic Gregorian date, for any year.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  // Years are counted from March, so January and February belong to the previous year and the leap
  // day falls last. For 1970-01-01 this gives year 1969, era 4 and day 135080 of the era: 584388 +
  // 135080 - 719468 = 0.
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146'097 + dayOfEra - 719'468;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  // Division truncates toward zero, so a negative inexact quotient is lowered by one: -1 /
  // 10000000 gives -1 instead of 0.
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Offset of the device zone, in seconds, at the given seconds since 1970 (UTC).
std::int64_t DeviceOffsetSeconds(std::int64_t unixSeconds) {
  // A 32-bit time_t cannot reach every year; outside its range the offset at its end applies.
  constexpr std::int64_t lowest = static_cast<std::int64_t>(std::numeric_limits<std::time_t>::min());
  constexpr std::int64_t highest = static_cast<std::int64_t>(std::numeric_limits<std::time_t>::max());
  const std::time_t t = static_cast<std::time_t>(std::clamp(unixSeconds, lowest, highest));
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) {
    // Lookups can be frequent, so a failure is logged only once per process.
    static bool warned = false;
    if (!warned) {
      warned = true;
      Log::Warning("Device time zone unavailable, using UTC: localtime_r failed for " +
                   std::to_string(unixSeconds));
    }
    return 0;
  }
  const std::int64_t localSeconds =
      DaysFromCivil(static_cast<std::int64_t>(local.tm_year) + 1900, local.tm_mon + 1, local.tm_mday) *
          SecondsPerDay +
      std::int64_t{local.tm_hour} * 3600 + std::int64_t{local.tm_min} * 60 + local.tm_sec;
  // Subtracts the clamped t that localtime_r was given; using unixSeconds would add the clamped
  // distance to the offset.
  return localSeconds - static_cast<std::int64_t>(t);
}

std::int64_t ClampTicks(std::int64_t ticks) {
  // Clamping before FromTicks keeps conversions near the ends of the range from logging a warning.
  return std::clamp(ticks, DateTime::MinTicks, DateTime::MaxTicks);
}

std::string FixedName(int offsetMinutes) {
  if (offsetMinutes == 0) return "UTC";
  // The sign is printed separately because / and % would both give negative parts: -330 becomes
  // magnitude 330 and "UTC-05:30".
  const int magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  char text[16];
  std::snprintf(text, sizeof text, "UTC%c%02d:%02d", offsetMinutes < 0 ? '-' : '+', magnitude / 60,
                magnitude % 60);
  return text;
}

}  // namespace

TimeZone::TimeZone() : TimeZone(false, 0, "UTC") {}

TimeZone::TimeZone(bool isDevice, std::int64_t offset, std::string zoneName)
    : device(isDevice), fixedOffsetTicks(offset), name(std::move(zoneName)) {}

TimeZone TimeZone::Utc() { return TimeZone(); }

TimeZone TimeZone::FixedOffset(int offsetMinutes) {
  if (offsetMinutes > MaxOffsetMinutes || offsetMinutes < -MaxOffsetMinutes) {
    Log::Warning("Time zone offset out of range, clamped to 18 hours: " + std::to_string(offsetMinutes) +
                 " minutes");
    offsetMinutes = std::clamp(offsetMinutes, -MaxOffsetMinutes, MaxOffsetMinutes);
  }
  return TimeZone(false, offsetMinutes * DateTime::TicksPerMinute, FixedName(offsetMinutes));
}

TimeZone TimeZone::Device() { return TimeZone(true, 0, "device"); }

// tzset changes state shared by the whole process, so existing device zones follow the new rules
// too.
void TimeZone::ReloadDeviceRules() { tzset(); }

std::int64_t TimeZone::UtcOffsetTicksAt(DateTime utc) const {
  if (!device) return fixedOffsetTicks;
  return DeviceOffsetSeconds(utc.ToUnixSeconds()) * DateTime::TicksPerSecond;
}

std::int64_t TimeZone::UtcOffsetTicksForLocal(DateTime local) const {
  if (!device) return fixedOffsetTicks;
  // Offsets never reach a day, so the instants a day either side of the wall time read as UTC lie
  // before and after any change that can affect it.
  const std::int64_t wall = local.Ticks() - DateTime::UnixEpochTicks;
  auto offsetAt = [](std::int64_t unixTicks) {
    return DeviceOffsetSeconds(FloorDiv(unixTicks, DateTime::TicksPerSecond)) * DateTime::TicksPerSecond;
  };
  const std::int64_t before = offsetAt(wall - DateTime::TicksPerDay);
  const std::int64_t after = offsetAt(wall + DateTime::TicksPerDay);
  if (before == after) return before;
  // An offset fits if the instant it yields really has that offset. Say +1 h becomes +2 h at 01:00
  // UTC: wall time 12:00 fits only +2 h, while 02:30 fits neither, so +1 h is used, giving 01:30
  // UTC, which reads as 03:30.
  const bool beforeFits = offsetAt(wall - before) == before;
  const bool afterFits = offsetAt(wall - after) == after;
  if (beforeFits != afterFits) return beforeFits ? before : after;
  // Both fit: an overlap. Neither fits: a gap. Either way the smaller offset wins.
  return std::min(before, after);
}

DateTime TimeZone::ToUtc(DateTime local) const {
  // Ticks that are already UTC must not be shifted a second time.
  if (local.Kind() == DateTimeKind::Utc) return local;
  return DateTime::FromTicks(ClampTicks(local.Ticks() - UtcOffsetTicksForLocal(local)), DateTimeKind::Utc);
}

DateTime TimeZone::ToLocal(DateTime utc) const {
  if (utc.Kind() == DateTimeKind::Local) return utc;
  return DateTime::FromTicks(ClampTicks(utc.Ticks() + UtcOffsetTicksAt(utc)), DateTimeKind::Local);
}

}  // namespace engine
