/*
 * Measures the days between two starts of the game: CheckDayPass reads the stored date-time,
 * counts and reports the days, then overwrites it.
 */
#include "game/foundation/TimeManager.h"

#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "game/foundation/ExtendedPrefs.h"
#include "game/foundation/PopUpWarningDataLostManager.h"

namespace game {

namespace {
constexpr int kDaysPerYear = 365;
}

engine::DateTime TimeManager::GetNow() { return engine::Clock::Current().LocalNow(); }

int TimeManager::CountDays(engine::DateTime last, engine::DateTime now) {
  if (now.Year() == last.Year()) return now.DayOfYear() - last.DayOfYear();
  // From day 364 of a 365-day year to day 2 of the next: 2 + 365 - 364 = 3.
  return (now.DayOfYear() + kDaysPerYear) - last.DayOfYear();
}

int TimeManager::CheckDayPass() {
  const engine::DateTime now = GetNow();
  // Without a stored date `last` is `now`, so the count is 0.
  const engine::DateTime last = engine::KeyValueStore::Current().HasKey(KEY_TIME_MANAGER_SAVE_DAY)
                                    ? ExtendedPrefs::GetDateTime(KEY_TIME_MANAGER_SAVE_DAY)
                                    : now;
  const int days = CountDays(last, now);
  PopUpWarningDataLostManager::CountDayPass(days);
  ExtendedPrefs::SetDateTime(KEY_TIME_MANAGER_SAVE_DAY, now);
  return days;
}

void TimeManager::Start() { CheckDayPass(); }

}  // namespace game
