/*
 * Supplies the current time through one replaceable process-wide clock pointer, falling back to a
 * lazily built device clock. The device clock reads the wall time once per sync and then adds
 * monotonic elapsed time, so later reads depend on the state the last sync left. The test clock
 * stores a UTC instant and uses its zone only to convert.
 */
#include "engine/time/Clock.h"

#include <chrono>
#include <utility>

namespace engine {

namespace {

using TickDuration = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

Clock* currentClock = nullptr;

}  // namespace

Clock::~Clock() {
  if (currentClock == this) currentClock = nullptr;
}

Clock& Clock::Current() {
  // Built on the first call even when another clock is set, so that call fixes its first sync
  // point.
  static SystemClock deviceClock;
  return currentClock != nullptr ? *currentClock : deviceClock;
}

void Clock::SetCurrent(Clock* clock) { currentClock = clock; }

SystemClock::SystemClock() : SystemClock(nullptr, nullptr, TimeZone::Device()) {}

SystemClock::SystemClock(WallSource wallSource, MonotonicSource monotonicSource, TimeZone zone)
    : wall(wallSource ? std::move(wallSource) : WallSource(&SystemClock::DeviceWallClock)),
      monotonic(monotonicSource ? std::move(monotonicSource)
                                : MonotonicSource(&SystemClock::DeviceMonotonicTicks)),
      timeZone(std::move(zone)) {
  Resync();
}

DateTime SystemClock::UtcNow() const {
  const std::int64_t elapsed = monotonic() - baseMonotonic;
  // If the counter drops back, the result holds still until the counter passes the old maximum.
  if (elapsed > lastElapsed) lastElapsed = elapsed;
  return baseUtc.AddTicks(lastElapsed);
}

std::int64_t SystemClock::DeviceClockShiftTicks() const {
  const DateTime deviceNow = wall();
  return deviceNow.TicksSince(UtcNow());
}

void SystemClock::Resync() {
  baseUtc = wall().WithKind(DateTimeKind::Utc);
  baseMonotonic = monotonic();
  // Elapsed time from the old base must not carry over: after an hour's run, the new base would
  // read an hour ahead.
  lastElapsed = 0;
}

DateTime SystemClock::DeviceWallClock() {
  const auto sinceEpoch =
      std::chrono::floor<TickDuration>(std::chrono::system_clock::now().time_since_epoch()).count();
  return DateTime::FromTicks(DateTime::UnixEpochTicks + sinceEpoch, DateTimeKind::Utc);
}

std::int64_t SystemClock::DeviceMonotonicTicks() {
  return std::chrono::floor<TickDuration>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

TestClock::TestClock() : TestClock(DateTime(2026, 1, 1, DateTimeKind::Utc)) {}

TestClock::TestClock(DateTime utcNow, TimeZone zone) : timeZone(std::move(zone)) { SetUtcNow(utcNow); }

void TestClock::SetUtcNow(DateTime utcNow) {
  now = utcNow.Kind() == DateTimeKind::Local ? timeZone.ToUtc(utcNow) : utcNow.WithKind(DateTimeKind::Utc);
}

void TestClock::SetLocalNow(DateTime localNow) {
  now = timeZone.ToUtc(localNow.WithKind(DateTimeKind::Local));
}

}  // namespace engine
