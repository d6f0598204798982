/*
 * Returns string literals, so the pointers stay valid for the whole run.
 */
#include "game/GameInfo.h"

namespace game {

const char* GameInfo::Title() { return "Salvage Isles"; }
const char* GameInfo::Version() { return "0.1.0"; }
const char* GameInfo::StartSceneName() { return "Start"; }

}  // namespace game
