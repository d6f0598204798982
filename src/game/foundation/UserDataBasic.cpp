/*
 * Turns a profile field into the text that completes its store key, so DAY_PLAY is kept under
 * "keyDataUserDAY_PLAY". Changing a returned text would cut the field off from values already
 * saved.
 */
#include "game/foundation/UserDataBasic.h"

namespace game {

std::string ToString(USER_DATA_BASIC field) {
  switch (field) {
    case USER_DATA_BASIC::DIAMOND: return "DIAMOND";
    case USER_DATA_BASIC::DAY_PLAY: return "DAY_PLAY";
    case USER_DATA_BASIC::TIME_PLAY_SAVED: return "TIME_PLAY_SAVED";
    case USER_DATA_BASIC::LAST_REGION_REACHED: return "LAST_REGION_REACHED";
    case USER_DATA_BASIC::CURRENT_REGION: return "CURRENT_REGION";
    case USER_DATA_BASIC::INDEX_DAILY_GIFT: return "INDEX_DAILY_GIFT";
    case USER_DATA_BASIC::CURRENT_HAT_WEARING: return "CURRENT_HAT_WEARING";
    case USER_DATA_BASIC::CURRENT_WEAPON_ID: return "CURRENT_WEAPON_ID";
    case USER_DATA_BASIC::DAY_OF_YEAR_START_PLAY: return "DAY_OF_YEAR_START_PLAY";
    case USER_DATA_BASIC::CURRENT_CHALLENGE_ID: return "CURRENT_CHALLENGE_ID";
  }
  // Reached by unassigned values: 4 gives "4".
  return std::to_string(static_cast<std::int32_t>(field));
}

}  // namespace game
