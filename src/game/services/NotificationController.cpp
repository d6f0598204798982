/*
 * Sets the flag that isInitialized() reports; repeated calls change nothing.
 */
#include "game/services/NotificationController.h"

namespace game {

void NotificationController::Init() { _initialized = true; }

}  // namespace game
