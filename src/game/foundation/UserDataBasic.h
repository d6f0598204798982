#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace game {

// The simple integer fields of the player profile, each stored under "keyDataUser" + member name.
// Values 4 and 7 are not assigned.
enum class USER_DATA_BASIC : std::int32_t {
  DIAMOND = 1,
  DAY_PLAY = 2,
  TIME_PLAY_SAVED = 3,
  LAST_REGION_REACHED = 5,
  CURRENT_REGION = 6,
  INDEX_DAILY_GIFT = 8,
  CURRENT_HAT_WEARING = 9,
  CURRENT_WEAPON_ID = 10,
  DAY_OF_YEAR_START_PLAY = 11,
  CURRENT_CHALLENGE_ID = 12,
};

// Every member in value order.
inline constexpr std::array<USER_DATA_BASIC, 10> kAllUserDataBasic = {
    USER_DATA_BASIC::DIAMOND,
    USER_DATA_BASIC::DAY_PLAY,
    USER_DATA_BASIC::TIME_PLAY_SAVED,
    USER_DATA_BASIC::LAST_REGION_REACHED,
    USER_DATA_BASIC::CURRENT_REGION,
    USER_DATA_BASIC::INDEX_DAILY_GIFT,
    USER_DATA_BASIC::CURRENT_HAT_WEARING,
    USER_DATA_BASIC::CURRENT_WEAPON_ID,
    USER_DATA_BASIC::DAY_OF_YEAR_START_PLAY,
    USER_DATA_BASIC::CURRENT_CHALLENGE_ID,
};

// The member name ("DAY_PLAY"); the number as text for a value without a name.
std::string ToString(USER_DATA_BASIC field);

}  // namespace game
