#pragma once

#include <cstdint>
#include <functional>

#include "engine/time/DateTime.h"
#include "engine/time/TimeZone.h"

namespace engine {

// Where the game reads "now". Everything that needs the date (daily rewards, offline earnings, timers
// that survive a restart) goes through Clock::Current() so tests can swap in a TestClock.
//
// This header also holds the two implementations, SystemClock and TestClock.
class Clock {
 public:
  Clock() = default;
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;
  // A clock that is destroyed while current stops being current.
  virtual ~Clock();

  virtual DateTime UtcNow() const = 0;
  // UtcNow() in the clock's zone, kind Local.
  virtual DateTime LocalNow() const { return Zone().ToLocal(UtcNow()); }
  virtual const TimeZone& Zone() const = 0;

  // The clock the game reads; a SystemClock in the device zone unless another one was set.
  static Clock& Current();
  // nullptr goes back to the default SystemClock. The clock is not owned and must outlive its use.
  static void SetCurrent(Clock* clock);
};

// The device clock, made resistant to the device time being changed while the game runs.
//
// At construction (and on Resync) the clock reads the wall clock once and a monotonic counter; from
// then on UtcNow() = that wall time + monotonic time elapsed since. Moving the device clock forward or
// back therefore does not move this clock; DeviceClockShiftTicks() tells how far the device clock now
// is from it. The wall time read at the sync point is trusted as it is.
//
// The monotonic counter may stand still while the device sleeps (steady_clock does on some systems),
// so after a long suspend this clock can run behind; the engine calls Resync() when the game comes
// back to the foreground, accepting the wall time at that moment.
//
// Both sources can be injected, which is how the tests drive it.
class SystemClock final : public Clock {
 public:
  // The device wall clock as UTC.
  using WallSource = std::function<DateTime()>;
  // Ticks (100 ns) from any fixed origin; expected never to go back.
  using MonotonicSource = std::function<std::int64_t()>;

  // Device wall clock, std::chrono::steady_clock and the device zone.
  SystemClock();
  // An empty source falls back to the device one.
  SystemClock(WallSource wallSource, MonotonicSource monotonicSource, TimeZone zone);

  DateTime UtcNow() const override;
  const TimeZone& Zone() const override { return timeZone; }
  void SetZone(TimeZone zone) { timeZone = std::move(zone); }

  // Device wall clock minus UtcNow(): positive when the device clock was moved ahead.
  std::int64_t DeviceClockShiftTicks() const;
  // Trust the device wall clock again from this moment on.
  void Resync();

  static DateTime DeviceWallClock();
  static std::int64_t DeviceMonotonicTicks();

 private:
  WallSource wall;
  MonotonicSource monotonic;
  TimeZone timeZone;
  DateTime baseUtc;
  std::int64_t baseMonotonic = 0;
  // The largest elapsed time handed out, so a misbehaving monotonic source cannot turn time back.
  mutable std::int64_t lastElapsed = 0;
};

// A clock that only moves when told to. Starts at 2026-01-01 00:00:00 UTC in UTC unless given
// another time and zone.
class TestClock final : public Clock {
 public:
  TestClock();
  explicit TestClock(DateTime utcNow, TimeZone zone = TimeZone::Utc());

  DateTime UtcNow() const override { return now; }
  const TimeZone& Zone() const override { return timeZone; }

  // A Local argument is converted with the clock's zone; Unspecified is taken as UTC.
  void SetUtcNow(DateTime utcNow);
  // Sets the time so that LocalNow() reads the given wall time (gaps resolve as in TimeZone).
  void SetLocalNow(DateTime localNow);
  void AdvanceTicks(std::int64_t ticks) { now = now.AddTicks(ticks); }
  void AdvanceSeconds(double seconds) { now = now.AddSeconds(seconds); }
  void SetZone(TimeZone zone) { timeZone = std::move(zone); }

 private:
  DateTime now;
  TimeZone timeZone;
};

}  // namespace engine
