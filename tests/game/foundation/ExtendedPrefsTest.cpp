#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeZone.h"
#include "game/foundation/ExtendedPrefs.h"
#include "game/foundation/ProfileTestFixture.h"

namespace game {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using ExtendedPrefsTest = gametest::ProfileTest;

TEST_F(ExtendedPrefsTest, Booleans) {
  ExtendedPrefs::SetBool("flag", true);
  EXPECT_EQ(store.GetInt("flag"), 1);
  EXPECT_TRUE(ExtendedPrefs::GetBool("flag"));
  ExtendedPrefs::SetBool("flag", false);
  EXPECT_EQ(store.GetInt("flag", -1), 0);
  EXPECT_FALSE(ExtendedPrefs::GetBool("flag", true)) << "a stored 0 wins over the default";

  EXPECT_FALSE(ExtendedPrefs::GetBool("missing"));
  EXPECT_TRUE(ExtendedPrefs::GetBool("missing", true));
  store.SetInt("two", 2);
  EXPECT_FALSE(ExtendedPrefs::GetBool("two", true)) << "only 1 is true";
}

// Local times in UTC+07:00 and their stored texts: UTC ticks (with 2^62 added when negative) with
// bit 63 set, as a signed decimal number. Worked out by hand from the ticks of each UTC instant.
TEST_F(ExtendedPrefsTest, LocalDateTimesEncodeToKnownNumbers) {
  struct Case {
    DateTime local;
    const char* stored;
  };
  const Case cases[] = {
      // 2026-03-15 03:00 UTC = 639091404000000000 ticks.
      {Local(2026, 3, 15, 10, 0, 0), "-8584280632854775808"},
      // 2025-12-31 17:00 UTC = 639027972000000000 ticks (the UTC date is the day before).
      {Local(2026, 1, 1, 0, 0, 0), "-8584344064854775808"},
      // 1970-01-01 00:00 UTC = 621355968000000000 ticks.
      {Local(1970, 1, 1, 7, 0, 0), "-8602016068854775808"},
      // 03:00 on the first day is 4 h before the calendar in UTC: 2^62 - 144000000000 ticks.
      {Local(1, 1, 1, 3, 0, 0), "-4611686162427387904"},
  };
  for (const Case& c : cases) {
    ExtendedPrefs::SetDateTime("when", c.local);
    EXPECT_EQ(store.GetString("when"), c.stored) << c.local.ToString();
    const DateTime back = ExtendedPrefs::GetDateTime("when");
    EXPECT_EQ(back, c.local) << c.local.ToString();
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);
  }
}

TEST_F(ExtendedPrefsTest, TimesBeyondTheCalendarsEndKeepTheirWallClock) {
  // In UTC-05:00 the last hour of the calendar is past its end in UTC; the count is stored as is.
  clock.SetZone(engine::TimeZone::FixedOffset(-5 * 60));
  const DateTime late = Local(9999, 12, 31, 23, 0, 0);
  ExtendedPrefs::SetDateTime("late", late);
  EXPECT_EQ(store.GetString("late"), "-6067992916854775808");  // 3155379120000000000 | bit 63
  EXPECT_EQ(ExtendedPrefs::GetDateTime("late"), late);
}

TEST_F(ExtendedPrefsTest, ReadingAfterMovingEastKeepsTheInstant) {
  ExtendedPrefs::SetDateTime("when", Local(2026, 3, 15, 10, 0, 0));
  clock.SetZone(engine::TimeZone::FixedOffset(8 * 60));
  EXPECT_EQ(ExtendedPrefs::GetDateTime("when"), Local(2026, 3, 15, 11, 0, 0));
  clock.SetZone(engine::TimeZone::FixedOffset(-3 * 60));
  EXPECT_EQ(ExtendedPrefs::GetDateTime("when"), Local(2026, 3, 15, 0, 0, 0));
}

TEST_F(ExtendedPrefsTest, ValuesWithoutTheLocalFlagKeepTheirTicks) {
  // Bit 62: a UTC time, 2026-03-15 03:00.
  store.SetString("utc", "5250777422427387904");
  DateTime utc = ExtendedPrefs::GetDateTime("utc");
  EXPECT_EQ(utc, DateTime(2026, 3, 15, 3, 0, 0));
  EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
  // Neither bit: unspecified, not converted.
  store.SetString("plain", "639091404000000000");
  DateTime plain = ExtendedPrefs::GetDateTime("plain");
  EXPECT_EQ(plain, DateTime(2026, 3, 15, 3, 0, 0));
  EXPECT_EQ(plain.Kind(), DateTimeKind::Unspecified);

  ExtendedPrefs::SetDateTime("again", DateTime(2026, 3, 15, 3, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(store.GetString("again"), "5250777422427387904");
}

TEST_F(ExtendedPrefsTest, DamagedDateTimesReadAsNow) {
  const DateTime now = Local(2026, 3, 15, 10, 0, 0);
  EXPECT_EQ(ExtendedPrefs::GetDateTime("missing"), now);

  const char* damaged[] = {"", "abc", "12x", " 5", "99999999999999999999",
                           // bit 63 with a count far past the calendar's end
                           "-5223372036854775808",
                           // no flag, ticks past the calendar's end
                           "3155378976000000000"};
  for (const char* text : damaged) {
    engine::LogCapture log;
    store.SetString("bad", text);
    EXPECT_EQ(ExtendedPrefs::GetDateTime("bad"), now) << '"' << text << '"';
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << text;
    EXPECT_EQ(store.GetString("bad"), text) << "the stored value is left alone";
  }
  engine::LogCapture log;
  store.SetInt("wrongType", 5);
  EXPECT_EQ(ExtendedPrefs::GetDateTime("wrongType"), now);
  EXPECT_TRUE(log.Contains("Stored date-time is not a number"));
}

TEST_F(ExtendedPrefsTest, LongsAreStoredAsTwoHalves) {
  ExtendedPrefs::SetLong("n", -1);
  EXPECT_EQ(store.GetInt("n_lowBits"), -1);
  EXPECT_EQ(store.GetInt("n_highBits"), -1);
  EXPECT_EQ(ExtendedPrefs::GetLong("n"), -1);

  ExtendedPrefs::SetLong("n", std::int64_t{1} << 32);
  EXPECT_EQ(store.GetInt("n_lowBits", -9), 0);
  EXPECT_EQ(store.GetInt("n_highBits"), 1);
  EXPECT_EQ(ExtendedPrefs::GetLong("n"), std::int64_t{1} << 32);

  // The low half is unsigned when put back together.
  const std::int64_t values[] = {0xFFFFFFFFll, std::numeric_limits<std::int64_t>::min(),
                                 std::numeric_limits<std::int64_t>::max(), -4294967296ll, 123456789012345ll};
  for (std::int64_t v : values) {
    ExtendedPrefs::SetLong("v", v);
    EXPECT_EQ(ExtendedPrefs::GetLong("v"), v) << v;
  }
}

TEST_F(ExtendedPrefsTest, MissingHalvesComeFromTheDefault) {
  EXPECT_EQ(ExtendedPrefs::GetLong("none"), 0);
  EXPECT_EQ(ExtendedPrefs::GetLong("none", -5), -5);
  EXPECT_EQ(ExtendedPrefs::GetLong("none", (std::int64_t{7} << 32) | 9), (std::int64_t{7} << 32) | 9);
  store.SetInt("half_highBits", 2);
  EXPECT_EQ(ExtendedPrefs::GetLong("half", (std::int64_t{7} << 32) | 9), (std::int64_t{2} << 32) | 9);
  EXPECT_EQ(ExtendedPrefs::GetLong("half"), std::int64_t{2} << 32);
}

}  // namespace
}  // namespace game
