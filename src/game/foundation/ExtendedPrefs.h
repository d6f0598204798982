#pragma once

#include <cstdint>
#include <string>

#include "engine/time/DateTime.h"
#include "engine/time/TimeZone.h"

namespace game {

// Booleans, date-times and 64-bit integers on top of the key-value store's ints and strings.
// Nothing here flushes.
//
// Date-times are stored as the decimal text of a signed 64-bit number. A local date-time is
// converted to UTC with the current clock's zone (engine::Clock::Current().Zone()), taken as ticks,
// 2^62 is added when that count is negative, and bit 63 (the local flag) is set. A UTC date-time
// stores its ticks with bit 62 set, an unspecified one its bare ticks. Reading reverses it: a value
// with bit 63 is turned back into local time with the zone in force when it is read (so a time saved
// at 10:00 reads as 11:00 after moving one zone east: the instant is kept); other values come back
// with their ticks as they stand.
class ExtendedPrefs {
 public:
  static constexpr std::int64_t kTicksCeiling = std::int64_t{1} << 62;

  static void SetBool(const std::string& name, bool value);
  // A missing key gives false.
  static bool GetBool(const std::string& name);
  static bool GetBool(const std::string& name, bool defaultValue);

  static void SetDateTime(const std::string& key, engine::DateTime value);
  // The stored date-time; the current local time (TimeManager::GetNow) when the key is missing or
  // its value is damaged (not a 64-bit decimal number, or outside the calendar) - the latter logged.
  static engine::DateTime GetDateTime(const std::string& key);

  // Two ints: key + "_lowBits" (the low 32 bits) and key + "_highBits" (the high 32 bits).
  static void SetLong(const std::string& key, std::int64_t value);
  // Missing halves read as 0, or as the matching half of the default.
  static std::int64_t GetLong(const std::string& key);
  static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue);

  // The stored form of a date-time and back, with the given zone. Decode is false for a value that
  // gives no valid date-time.
  static std::int64_t EncodeDateTime(engine::DateTime value, const engine::TimeZone& zone);
  static bool DecodeDateTime(std::int64_t data, const engine::TimeZone& zone, engine::DateTime& out);
};

}  // namespace game
