#pragma once

#include "engine/data/Reflection.h"
#include "engine/time/DateTime.h"
#include "game/foundation/SingletonComponent.h"

namespace game {

// The game's clock. For now only GetNow; the day check on the first frame comes with the UI.
class TimeManager : public SingletonComponent<TimeManager> {
 public:
  ENGINE_COMPONENT(TimeManager, SingletonComponent<TimeManager>)

  // Where the date-time of the last start is stored (ExtendedPrefs encoding).
  static constexpr const char* KEY_TIME_MANAGER_SAVE_DAY = "KEY_TIME_MANAGER_SAVE_DAY";

  // The current local date-time from the engine's tamper-resistant clock (engine::Clock::Current()).
  static engine::DateTime GetNow();
};

}  // namespace game
