/*
 * Packs booleans, date-times and 64-bit integers into the ints and strings of the key-value store.
 * Date-times pass through EncodeDateTime and DecodeDateTime, which carry the kind in the top two
 * bits and must stay exact mirrors, or saved times change meaning. The zone comes from the current
 * clock at each call. Reads of damaged date-times fall back to the current time instead of
 * failing.
 */
#include "game/foundation/ExtendedPrefs.h"

#include <charconv>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "game/foundation/TimeManager.h"

namespace game {

namespace {

constexpr std::uint64_t kLocalFlag = std::uint64_t{1} << 63;
constexpr std::uint64_t kUtcFlag = std::uint64_t{1} << 62;
// The low 62 bits. Masking removes both kind flags, so the extracted count is never negative.
constexpr std::uint64_t kTicksMask = kUtcFlag - 1;

engine::KeyValueStore& Store() { return engine::KeyValueStore::Current(); }

// Used only to look up a zone offset; the ticks being decoded are not clamped themselves.
std::int64_t ClampToCalendar(std::int64_t ticks) {
  if (ticks < engine::DateTime::MinTicks) return engine::DateTime::MinTicks;
  if (ticks > engine::DateTime::MaxTicks) return engine::DateTime::MaxTicks;
  return ticks;
}

// The whole text must be one number: "12x" fails because parsing ends before the x, and empty text
// fails too.
bool ParseInt64(const std::string& text, std::int64_t& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  auto [end, error] = std::from_chars(first, last, out);
  return error == std::errc() && end == last && first != last;
}

}  // namespace

void ExtendedPrefs::SetBool(const std::string& name, bool value) { Store().SetInt(name, value ? 1 : 0); }

bool ExtendedPrefs::GetBool(const std::string& name) { return Store().GetInt(name) == 1; }

bool ExtendedPrefs::GetBool(const std::string& name, bool defaultValue) {
  if (!Store().HasKey(name)) return defaultValue;
  // Any stored number other than 1 reads as false.
  return Store().GetInt(name) == 1;
}

std::int64_t ExtendedPrefs::EncodeDateTime(engine::DateTime value, const engine::TimeZone& zone) {
  switch (value.Kind()) {
    case engine::DateTimeKind::Local: {
      // Computed here rather than with zone.ToUtc, which would clamp times within the offset of
      // the calendar's ends.
      std::int64_t ticks = value.Ticks() - zone.UtcOffsetTicksForLocal(value);
      // Moves a negative count to just under 2^62, leaving the flag bits clear. Local tick 0 in a
      // zone one hour ahead gives -36000000000, stored as 2^62 - 36000000000; DecodeDateTime
      // subtracts 2^62 and adds the hour, returning to 0.
      if (ticks < 0) ticks += kTicksCeiling;
      return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | kLocalFlag);
    }
    case engine::DateTimeKind::Utc:
      return static_cast<std::int64_t>(static_cast<std::uint64_t>(value.Ticks()) | kUtcFlag);
    case engine::DateTimeKind::Unspecified: break;
  }
  return value.Ticks();
}

// Writes out only when it returns true.
bool ExtendedPrefs::DecodeDateTime(std::int64_t data, const engine::TimeZone& zone, engine::DateTime& out) {
  const std::uint64_t bits = static_cast<std::uint64_t>(data);
  std::int64_t ticks = static_cast<std::int64_t>(bits & kTicksMask);
  if ((bits & kLocalFlag) != 0) {
    // Negative UTC counts were stored at the top of the range.
    if (ticks > kTicksCeiling - engine::DateTime::TicksPerDay) ticks -= kTicksCeiling;
    // Outside the calendar the offset at its nearest end applies.
    const engine::DateTime utc =
        engine::DateTime::FromTicks(ClampToCalendar(ticks), engine::DateTimeKind::Utc);
    ticks += zone.UtcOffsetTicksAt(utc);
    // Times just before the calendar's start wrap to the same time of the first day.
    if (ticks < 0) ticks += engine::DateTime::TicksPerDay;
    if (ticks < engine::DateTime::MinTicks || ticks > engine::DateTime::MaxTicks) return false;
    out = engine::DateTime::FromTicks(ticks, engine::DateTimeKind::Local);
    return true;
  }
  // Only the upper end needs a test, as the mask rules out negative counts.
  if (ticks > engine::DateTime::MaxTicks) return false;
  out = engine::DateTime::FromTicks(
      ticks, (bits & kUtcFlag) != 0 ? engine::DateTimeKind::Utc : engine::DateTimeKind::Unspecified);
  return true;
}

void ExtendedPrefs::SetDateTime(const std::string& key, engine::DateTime value) {
  Store().SetString(key, std::to_string(EncodeDateTime(value, engine::Clock::Current().Zone())));
}

engine::DateTime ExtendedPrefs::GetDateTime(const std::string& key) {
  if (!Store().HasKey(key)) return TimeManager::GetNow();
  const std::string text = Store().GetString(key);
  std::int64_t data = 0;
  engine::DateTime value;
  if (!ParseInt64(text, data)) {
    engine::Log::Warning("Stored date-time is not a number, read as the current time: " + key + " = \"" +
                         text + "\"");
    return TimeManager::GetNow();
  }
  // A number can parse and still lie beyond the calendar, hence this second check.
  if (!DecodeDateTime(data, engine::Clock::Current().Zone(), value)) {
    engine::Log::Warning("Stored date-time is outside the calendar, read as the current time: " + key +
                         " = " + text);
    return TimeManager::GetNow();
  }
  return value;
}

// 4294967301, which is 2^32 + 5, is stored as low 5 and high 1. The halves are two separate writes
// under two keys.
void ExtendedPrefs::SetLong(const std::string& key, std::int64_t value) {
  const std::uint64_t bits = static_cast<std::uint64_t>(value);
  Store().SetInt(key + "_lowBits", static_cast<std::int32_t>(static_cast<std::uint32_t>(bits & 0xFFFFFFFFu)));
  Store().SetInt(key + "_highBits", static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32)));
}

std::int64_t ExtendedPrefs::GetLong(const std::string& key) { return GetLong(key, 0); }

std::int64_t ExtendedPrefs::GetLong(const std::string& key, std::int64_t defaultValue) {
  const std::uint64_t defaultBits = static_cast<std::uint64_t>(defaultValue);
  // The default is split just as SetLong splits a value, so when both halves are missing the
  // result is exactly the default.
  const int defaultLow = static_cast<std::int32_t>(static_cast<std::uint32_t>(defaultBits & 0xFFFFFFFFu));
  const int defaultHigh = static_cast<std::int32_t>(static_cast<std::uint32_t>(defaultBits >> 32));
  const int low = Store().GetInt(key + "_lowBits", defaultLow);
  const int high = Store().GetInt(key + "_highBits", defaultHigh);
  // The low half goes through uint32 before widening; a negative int would otherwise sign-extend
  // and overwrite the high half. Low -1 with high 0 gives 4294967295.
  const std::uint64_t bits =
      (static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32) | static_cast<std::uint32_t>(low);
  return static_cast<std::int64_t>(bits);
}

}  // namespace game
