/*
 * Checks that a TimeZone converts between UTC and wall-clock time, first with fixed offsets and
 * then with the device's zone under daylight saving rules. EncodeLocal and DecodeLocal model a
 * saved local time, so the zone's offset lookups are exercised as a caller would use them, down to
 * the first tick of the calendar. The device tests share the process-wide TZ variable: the fixture
 * sets it and reloads the rules before the test body, then puts the old value back and reloads
 * again.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "TestNames.h"
#include "engine/core/Log.h"
#include "engine/time/TimeZone.h"

namespace engine {

// Readable failure messages; inline because every time test file carries the same one.
inline void PrintTo(const DateTime& value, std::ostream* out) {
  // Indexed by the numeric value of Kind(), so the order has to match the DateTimeKind
  // enumerators.
  static const char* const kinds[] = {"unspecified", "utc", "local"};
  *out << value.ToString() << " +" << value.TimeOfDayTicks() % DateTime::TicksPerSecond << " ticks ("
       << kinds[static_cast<int>(value.Kind())] << ")";
}

namespace {

constexpr std::int64_t Hour = DateTime::TicksPerHour;

// How the save data encodes a local date-time (the game implements this itself; the test shows that
// the zone offers what it needs, including UTC ticks that fall just before 0001-01-01).
std::int64_t EncodeLocal(DateTime local, const TimeZone& zone) {
  // The offset is looked up by wall time here, while DecodeLocal looks it up by UTC instant.
  std::int64_t ticks = local.Ticks() - zone.UtcOffsetTicksForLocal(local);
  // Wraps a negative value into the low 62 bits. Midnight on 0001-01-01 at UTC+7 gives -7 * Hour,
  // stored as 2^62 - 7 * Hour.
  if (ticks < 0) ticks += std::int64_t{1} << 62;
  // Bit 63 marks the value as local, which also makes the encoded number negative.
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | (std::uint64_t{1} << 63));
}

// Reverses EncodeLocal with the zone of the reader, which may differ from the zone of the writer.
// The stored instant stays the same and the wall time moves with the offset.
DateTime DecodeLocal(std::int64_t encoded, const TimeZone& zone) {
  std::int64_t ticks =
      static_cast<std::int64_t>(static_cast<std::uint64_t>(encoded) & ((std::uint64_t{1} << 62) - 1));
  // Values within one day of 2^62 are taken as wrapped negatives. One day is enough because
  // offsets are limited to 18 hours.
  if (ticks > (std::int64_t{1} << 62) - DateTime::TicksPerDay) ticks -= std::int64_t{1} << 62;
  // The clamp serves the offset lookup alone, since a DateTime before the first tick cannot be
  // looked up.
  const DateTime utc = DateTime::FromTicks(std::max(ticks, DateTime::MinTicks), DateTimeKind::Utc);
  // Adds the offset to the unclamped ticks. For -7 hours read at UTC+8 that gives 01:00; starting
  // from the clamped zero would give 08:00.
  const std::int64_t local =
      std::clamp(ticks + zone.UtcOffsetTicksAt(utc), DateTime::MinTicks, DateTime::MaxTicks);
  return DateTime::FromTicks(local, DateTimeKind::Local);
}

// A default-constructed zone carries the same name as Utc(). Other offsets show a sign and
// two-digit hours and minutes, so -(3 * 60 + 30) reads as UTC-03:30.
TEST(TimeZoneTest, FixedZoneNames) {
  EXPECT_EQ(TimeZone().Name(), "UTC");
  EXPECT_EQ(TimeZone::Utc().Name(), "UTC");
  EXPECT_EQ(TimeZone::FixedOffset(7 * 60).Name(), "UTC+07:00");
  EXPECT_EQ(TimeZone::FixedOffset(-(3 * 60 + 30)).Name(), "UTC-03:30");
  EXPECT_FALSE(TimeZone::FixedOffset(60).IsDevice());
  EXPECT_TRUE(TimeZone::Device().IsDevice());
}

// Each row is checked in both directions, so local and utc must name the same instant under
// offsetMinutes.
TEST(TimeZoneTest, FixedZoneConversions) {
  struct Case {
    int offsetMinutes;
    DateTime local;
    DateTime utc;
  };
  const Case cases[] = {
      {0, DateTime(2026, 6, 1, 12, 0, 0), DateTime(2026, 6, 1, 12, 0, 0)},
      // Crossing midnight backwards and forwards.
      {7 * 60, DateTime(2026, 12, 25, 3, 0, 0), DateTime(2026, 12, 24, 20, 0, 0)},
      {-8 * 60, DateTime(2026, 12, 24, 20, 0, 0), DateTime(2026, 12, 25, 4, 0, 0)},
      // Crossing a year boundary both ways.
      {-5 * 60, DateTime(2026, 12, 31, 21, 0, 0), DateTime(2027, 1, 1, 2, 0, 0)},
      {9 * 60, DateTime(2027, 1, 1, 6, 0, 0), DateTime(2026, 12, 31, 21, 0, 0)},
      // Leap day and a zone with minutes.
      {5 * 60 + 45, DateTime(2024, 3, 1, 2, 0, 0), DateTime(2024, 2, 29, 20, 15, 0)},
  };
  for (const Case& c : cases) {
    const TimeZone zone = TimeZone::FixedOffset(c.offsetMinutes);
    // The table's times have no kind, so the right one is stamped on before converting.
    const DateTime utc = zone.ToUtc(c.local.WithKind(DateTimeKind::Local));
    EXPECT_EQ(utc, c.utc) << zone.Name() << " " << utc.ToString();
    // The kind is checked separately because the equality above holds between a Utc value and a
    // table entry of unspecified kind.
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    const DateTime local = zone.ToLocal(c.utc.WithKind(DateTimeKind::Utc));
    EXPECT_EQ(local, c.local) << zone.Name() << " " << local.ToString();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(zone.UtcOffsetTicksAt(c.utc), c.offsetMinutes * DateTime::TicksPerMinute);
  }
}

// The same 10:00 is passed with three different kinds to a UTC+2 zone, so the kind alone explains
// the different results.
TEST(TimeZoneTest, KindsDecideWhatIsConverted) {
  const TimeZone zone = TimeZone::FixedOffset(2 * 60);
  const DateTime utc(2026, 1, 1, 10, 0, 0, DateTimeKind::Utc);
  const DateTime local(2026, 1, 1, 10, 0, 0, DateTimeKind::Local);
  const DateTime unspecified(2026, 1, 1, 10, 0, 0);
  // A value already of the target kind comes back at 10:00, without the two hours being applied.
  EXPECT_EQ(zone.ToUtc(utc), utc);
  EXPECT_EQ(zone.ToLocal(local), local);
  // Unspecified counts as local when going to UTC and as UTC when going to local.
  EXPECT_EQ(zone.ToUtc(unspecified), DateTime(2026, 1, 1, 8, 0, 0));
  EXPECT_EQ(zone.ToLocal(unspecified), DateTime(2026, 1, 1, 12, 0, 0));
}

// East of UTC, the last instant plus 7 hours and the first wall time minus 7 hours both leave the
// calendar. The result stops at the end instead of wrapping or failing.
TEST(TimeZoneTest, ConversionsClampAtTheEnds) {
  const TimeZone east = TimeZone::FixedOffset(7 * 60);
  EXPECT_EQ(east.ToLocal(DateTime::MaxValue().WithKind(DateTimeKind::Utc)), DateTime::MaxValue());
  EXPECT_EQ(east.ToUtc(DateTime::MinValue().WithKind(DateTimeKind::Local)), DateTime::MinValue());
}

TEST(TimeZoneTest, OffsetsBeyondEighteenHoursAreClamped) {
  // Has to exist before the zones are built, because creating one with an excessive offset is what
  // logs the warning.
  LogCapture log;
  EXPECT_EQ(TimeZone::FixedOffset(24 * 60).UtcOffsetTicksAt(DateTime()), 18 * Hour);
  EXPECT_EQ(TimeZone::FixedOffset(-20 * 60).UtcOffsetTicksAt(DateTime()), -18 * Hour);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

// 10:00 saved at UTC+7 is stored as 03:00 UTC, and reading it at UTC+8 gives 11:00.
TEST(TimeZoneTest, SavedLocalTimeReadAfterMovingOneZoneEast) {
  const TimeZone home = TimeZone::FixedOffset(7 * 60);
  const TimeZone east = TimeZone::FixedOffset(8 * 60);
  const std::int64_t saved = EncodeLocal(DateTime(2026, 12, 25, 10, 0, 0, DateTimeKind::Local), home);
  EXPECT_LT(saved, 0) << "the local flag is bit 63";
  EXPECT_EQ(DecodeLocal(saved, home), DateTime(2026, 12, 25, 10, 0, 0));
  const DateTime readBack = DecodeLocal(saved, east);
  EXPECT_EQ(readBack, DateTime(2026, 12, 25, 11, 0, 0));
  EXPECT_EQ(readBack.Kind(), DateTimeKind::Local);

  // The earliest local time east of UTC is before 0001-01-01 in UTC; it wraps and comes back.
  const std::int64_t earliest = EncodeLocal(DateTime::MinValue().WithKind(DateTimeKind::Local), home);
  EXPECT_EQ(DecodeLocal(earliest, home), DateTime::MinValue());
  // The stored -7 hours plus the new offset of 8 hours leaves one hour after the start of the
  // calendar.
  EXPECT_EQ(DecodeLocal(earliest, east), DateTime::MinValue().AddHours(1));
}

// The device zone, driven through POSIX TZ rules so no zone database is needed.
struct DstCase {
  // POSIX writes the offset with the opposite sign to the usual one: CET-1 is one hour ahead of
  // UTC and EST5 is five behind.
  const char* tz;
  std::int64_t winterOffset;
  std::int64_t summerOffset;
  DateTime springChangeUtc;  // first instant of summer time
  DateTime gapLocal;         // a wall time that does not exist
  // The gap time read with the winter offset: 02:30 CET minus one hour is 01:30 UTC.
  DateTime gapUtc;
  // Summer time is already in force at gapUtc, so the wall time comes back one hour later, 03:30
  // for 02:30.
  DateTime gapReadBack;
  DateTime overlapLocal;  // a wall time that happens twice
  DateTime overlapUtc;    // the later one
};

// Names a failing case by its rule string instead of dumping the whole struct.
void PrintTo(const DstCase& c, std::ostream* os) { *os << "TZ=" << c.tz; }

class DeviceTimeZoneTest : public ::testing::TestWithParam<DstCase> {
 protected:
  void SetUp() override {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the browser decides the zone; TZ is not read";
#endif
    // Copied into a string at once, because the pointer from getenv may not survive the setenv
    // below.
    const char* previous = std::getenv("TZ");
    if (previous != nullptr) savedTz = previous;
    setenv("TZ", GetParam().tz, 1);
    // The reload must follow setenv so that the device zone works from the new rules.
    TimeZone::ReloadDeviceRules();
  }
  void TearDown() override {
    // An empty optional means TZ was not set at all, which differs from being set to an empty
    // string.
    if (savedTz) {
      setenv("TZ", savedTz->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    TimeZone::ReloadDeviceRules();
  }

  std::optional<std::string> savedTz;
};

TEST_P(DeviceTimeZoneTest, FollowsDaylightSavingAndResolvesGapsAndOverlaps) {
  const DstCase& c = GetParam();
  const TimeZone zone = TimeZone::Device();

  EXPECT_EQ(zone.UtcOffsetTicksAt(DateTime(2026, 1, 15, 12, 0, 0, DateTimeKind::Utc)), c.winterOffset);
  EXPECT_EQ(zone.UtcOffsetTicksAt(DateTime(2026, 7, 1, 12, 0, 0, DateTimeKind::Utc)), c.summerOffset);
  // The switch is exact to the tick: one tick before the change still has the winter offset.
  EXPECT_EQ(zone.UtcOffsetTicksAt(c.springChangeUtc.AddTicks(-1)), c.winterOffset);
  EXPECT_EQ(zone.UtcOffsetTicksAt(c.springChangeUtc), c.summerOffset);

  // Ordinary wall times go both ways unchanged.
  const DateTime summerLocal(2026, 7, 1, 10, 0, 0, DateTimeKind::Local);
  const DateTime summerUtc = zone.ToUtc(summerLocal);
  EXPECT_EQ(summerUtc.Ticks(), summerLocal.Ticks() - c.summerOffset);
  EXPECT_EQ(zone.ToLocal(summerUtc), summerLocal);

  const DateTime gapUtc = zone.ToUtc(c.gapLocal);
  EXPECT_EQ(gapUtc, c.gapUtc) << gapUtc.ToString();
  EXPECT_EQ(zone.ToLocal(gapUtc), c.gapReadBack) << zone.ToLocal(gapUtc).ToString();

  const DateTime overlapUtc = zone.ToUtc(c.overlapLocal);
  EXPECT_EQ(overlapUtc, c.overlapUtc) << overlapUtc.ToString();
  EXPECT_EQ(zone.ToLocal(overlapUtc), c.overlapLocal);
  // The earlier of the two instants also reads as the same wall time.
  EXPECT_EQ(zone.ToLocal(overlapUtc.AddHours(-1)), c.overlapLocal);

  // The ends of the calendar neither fail nor leave the valid range.
  EXPECT_EQ(zone.ToLocal(DateTime::MaxValue().WithKind(DateTimeKind::Utc)).Kind(), DateTimeKind::Local);
  EXPECT_GE(zone.ToLocal(DateTime::MinValue().WithKind(DateTimeKind::Utc)), DateTime::MinValue());
  // West of UTC, the last wall time lies past the end of the calendar once converted, so the
  // result has to be clamped.
  EXPECT_LE(zone.ToUtc(DateTime::MaxValue().WithKind(DateTimeKind::Local)), DateTime::MaxValue());
}

// The rules change on different dates. CET switches on the last Sunday of March at 02:00 local,
// 01:00 UTC; EST5EDT on the second Sunday of March at 02:00, 07:00 UTC. In autumn the repeated
// time takes the winter offset: 02:30 CET becomes 01:30 UTC, and 01:30 EST becomes 06:30 UTC.
INSTANTIATE_TEST_SUITE_P(
    Zones, DeviceTimeZoneTest,
    ::testing::Values(DstCase{"CET-1CEST,M3.5.0,M10.5.0/3", 1 * Hour, 2 * Hour,
                              DateTime(2026, 3, 29, 1, 0, 0, DateTimeKind::Utc),
                              DateTime(2026, 3, 29, 2, 30, 0, DateTimeKind::Local),
                              DateTime(2026, 3, 29, 1, 30, 0), DateTime(2026, 3, 29, 3, 30, 0),
                              DateTime(2026, 10, 25, 2, 30, 0, DateTimeKind::Local),
                              DateTime(2026, 10, 25, 1, 30, 0)},
                      DstCase{"EST5EDT,M3.2.0,M11.1.0", -5 * Hour, -4 * Hour,
                              DateTime(2026, 3, 8, 7, 0, 0, DateTimeKind::Utc),
                              DateTime(2026, 3, 8, 2, 30, 0, DateTimeKind::Local),
                              DateTime(2026, 3, 8, 7, 30, 0), DateTime(2026, 3, 8, 3, 30, 0),
                              DateTime(2026, 11, 1, 1, 30, 0, DateTimeKind::Local),
                              DateTime(2026, 11, 1, 6, 30, 0)}),
    [](const ::testing::TestParamInfo<DstCase>& p) { return testnames::Readable(p.param.tz); });

}  // namespace
}  // namespace engine
