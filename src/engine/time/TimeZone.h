#pragma once

#include <cstdint>
#include <string>

#include "engine/time/DateTime.h"

namespace engine {

// Rules that turn UTC into local wall-clock time and back. A value type with two flavours:
//  - a fixed offset (UTC, UTC+07:00, ...), used by tests and for deterministic runs;
//  - the device zone, which asks the C library (localtime_r) for the offset in force at each instant,
//    so daylight-saving changes are followed. The C library reads its rules once; call
//    ReloadDeviceRules() (tzset) after the device zone may have changed, e.g. on resume.
//
// Offsets are "local minus UTC" in ticks (UTC+07:00 = +7 h).
//
// Local times that do not exist (a spring-forward gap) or exist twice (a fall-back overlap) are
// resolved with the smaller of the two offsets around the change, which for daylight saving is
// standard time: in a gap the wall time is moved forward by the gap length (02:30 in a 02:00->03:00
// gap becomes 03:30), in an overlap the later of the two instants is taken.
class TimeZone {
 public:
  // The largest accepted fixed offset, either way.
  static constexpr int MaxOffsetMinutes = 18 * 60;

  // UTC.
  TimeZone();
  static TimeZone Utc();
  // Offsets beyond +-18 h are clamped (with a warning).
  static TimeZone FixedOffset(int offsetMinutes);
  static TimeZone Device();
  static void ReloadDeviceRules();

  bool IsDevice() const { return device; }
  // "UTC", "UTC+07:00", "UTC-03:30" or "device".
  const std::string& Name() const { return name; }

  // Offset in force at the given instant; the argument is read as UTC whatever its kind.
  std::int64_t UtcOffsetTicksAt(DateTime utc) const;
  // Offset ToUtc applies to the given wall-clock time (gaps and overlaps as described above); the
  // argument is read as local whatever its kind.
  std::int64_t UtcOffsetTicksForLocal(DateTime local) const;

  // Local (or unspecified) to UTC; a UTC argument comes back unchanged. Result kind Utc.
  DateTime ToUtc(DateTime local) const;
  // UTC (or unspecified) to local; a local argument comes back unchanged. Result kind Local.
  DateTime ToLocal(DateTime utc) const;

 private:
  TimeZone(bool isDevice, std::int64_t offset, std::string zoneName);

  bool device = false;
  std::int64_t fixedOffsetTicks = 0;
  std::string name;
};

}  // namespace engine
