#pragma once

#include "game/foundation/UserDataBasic.h"

namespace game {

// The profile's value of a simple field, for the labels that show one: UserProfileController's
// GetBaseItem, and for the fields it answers 0 for, the record's own value (play time in seconds,
// daily gift index, current and last region). 0 without a root object.
int GetProfileValue(USER_DATA_BASIC type);

}  // namespace game
