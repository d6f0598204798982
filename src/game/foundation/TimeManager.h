#pragma once

#include "engine/data/Reflection.h"
#include "engine/time/DateTime.h"
#include "game/foundation/SingletonComponent.h"

namespace game {

// The game's clock and the day check of the gameplay scene. On its first frame it counts the days
// since the last start (stored under KEY_TIME_MANAGER_SAVE_DAY), hands them to
// PopUpWarningDataLostManager::CountDayPass (the terms screen on the very first run, the data-loss
// warning on a later day) and stores the current date-time as the last start.
class TimeManager : public SingletonComponent<TimeManager> {
 public:
  ENGINE_COMPONENT(TimeManager, SingletonComponent<TimeManager>)

  // Where the date-time of the last start is stored (ExtendedPrefs encoding, not flushed).
  static constexpr const char* KEY_TIME_MANAGER_SAVE_DAY = "KEY_TIME_MANAGER_SAVE_DAY";

  // The current local date-time from the engine's tamper-resistant clock (engine::Clock::Current()).
  static engine::DateTime GetNow();

  // Days from `last` to `now` by day of the year: the difference of the days of the year when the
  // calendar years are equal, else (day of year of now + 365) - day of year of last. Only the
  // equality of the years is looked at, so any other year counts as one year of 365 days.
  static int CountDays(engine::DateTime last, engine::DateTime now);

  // The day check (Start runs it once, on the manager's first frame). Returns the days counted.
  static int CheckDayPass();

  void Start() override;
};

}  // namespace game
