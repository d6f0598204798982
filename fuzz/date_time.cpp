// The stored date-times of the profile: the decimal text a key holds, decoded with the clock's zone
// (a fixed offset from the input, or the device's), then read as a calendar date the way the day
// check uses it. A decoded value lies inside the calendar and survives being stored again.
#include <string>

#include "FuzzTarget.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeZone.h"
#include "game/foundation/ExtendedPrefs.h"
#include "game/foundation/TimeManager.h"

namespace {

using engine::DateTime;
using game::ExtendedPrefs;

void CheckCalendar(DateTime value) {
  FUZZ_CHECK(value.Ticks() >= DateTime::MinTicks && value.Ticks() <= DateTime::MaxTicks,
             "outside the calendar");
  FUZZ_CHECK(DateTime::IsValid(value.Year(), value.Month(), value.Day(), value.Hour(), value.Minute(),
                               value.Second(), value.Millisecond()),
             "calendar fields that do not make a date: " + value.ToString());
  FUZZ_CHECK(value.DayOfYear() >= 1 && value.DayOfYear() <= 366, "day of the year");
}

void CheckDecode(std::int64_t stored, const engine::TimeZone& zone) {
  DateTime value;
  if (!ExtendedPrefs::DecodeDateTime(stored, zone, value)) return;
  CheckCalendar(value);
  // Stored again and read back in the same zone, it is the same date-time.
  DateTime again;
  const std::int64_t restored = ExtendedPrefs::EncodeDateTime(value, zone);
  FUZZ_CHECK(ExtendedPrefs::DecodeDateTime(restored, zone, again),
             "a decoded date-time does not decode again");
  FUZZ_CHECK(again == value && again.Kind() == value.Kind(),
             "a date-time changed on being stored again: " + value.ToString() + " -> " + again.ToString());
}

}  // namespace

FUZZ_TARGET(date_time) {
  fuzz::QuietLog();
  fuzz::Input input(data, size);
  const std::uint8_t mode = input.Byte();
  const int high = input.Byte();
  const int low = input.Byte();
  const int offsetMinutes =
      (high << 8 | low) % (2 * engine::TimeZone::MaxOffsetMinutes + 1) - engine::TimeZone::MaxOffsetMinutes;
  const engine::TimeZone zone =
      (mode & 1) != 0 ? engine::TimeZone::Device() : engine::TimeZone::FixedOffset(offsetMinutes);
  const auto stored = static_cast<std::int64_t>(input.Bits64());
  CheckDecode(stored, zone);

  // The text of a stored key, read through the profile's accessors.
  engine::TestClock clock(DateTime(2026, 12, 31, 12, 0, 0, engine::DateTimeKind::Utc), zone);
  engine::Clock::SetCurrent(&clock);
  engine::KeyValueStore store;
  engine::KeyValueStore::SetCurrent(&store);
  store.SetString("KEY_DATE", std::string(input.Rest()));
  const DateTime read = ExtendedPrefs::GetDateTime("KEY_DATE");
  CheckCalendar(read);
  (void)game::TimeManager::CountDays(read, game::TimeManager::GetNow());
  (void)read.AddDays(1.0).ToUnixSeconds();
  engine::KeyValueStore::SetCurrent(nullptr);
  engine::Clock::SetCurrent(nullptr);
}
