#include "game/foundation/TimeManager.h"

#include "engine/time/Clock.h"

namespace game {

engine::DateTime TimeManager::GetNow() { return engine::Clock::Current().LocalNow(); }

}  // namespace game
