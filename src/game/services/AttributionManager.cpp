/*
 * Records that Init has run, which isInitialized then reports.
 */
#include "game/services/AttributionManager.h"

namespace game {

void AttributionManager::Init() { _initialized = true; }

}  // namespace game
