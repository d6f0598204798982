/*
 * Gathers constant texts that other code fills in, shows or uses as store keys, so that one
 * wording or key serves every user of it. The warning popup passes its title and message from here
 * as fallbacks for localized text, and the profile controller counts play days under the day
 * counter key. The challenge descriptions depend on their order, because the task type's number is
 * the index.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace game {

// Shared display texts, store keys and the short number format of the currency counters.
// Texts with {0}, {1} are filled with StringFormat::Format.
class StringHelper {
 public:
  static constexpr const char* PERCENT_NUMBER = "{0}/{1}";
  static constexpr const char* LEVEL_FORMAT = "LVL {0}";
  static constexpr const char* LEVEL_FORMAT_HOMEBASE = "LEVEL {0}";
  static constexpr const char* MAX = "MAX";
  // The size and colour tags open after the first number and are not closed here, so they apply to
  // the bonus: 12 and 3 give a plain 12 followed by a larger, coloured +3.
  static constexpr const char* FORMAT_BONUS_SURVIVORS = "{0} <size=120%><color=#01FE01>+{1}";
  // Has no plus sign, so the second argument appears as given and may be a word such as MAX.
  static constexpr const char* FORMAT_BONUS_MAX_SURVIVORS = "{0} <size=120%><color=#01FE01>{1}";
  static constexpr const char* TITTLE_OOPS = "Oops!";
  static constexpr const char* TITTLE_CANT_LOAD_VIDEO = "Can't load video";
  static constexpr const char* TITTLE_WARNING = "Warning";
  static constexpr const char* DATA_LOST_WARNING =
      "If you delete the game, all of your data will be lost and unable to restore.";
  static constexpr const char* CONTENT_OK = "OK";
  static constexpr const char* FORMAT_BOOSTER_COUNTDOWN = "ACTIVATING {0}S";
  // A display text, unrelated to the USER_DATA_BASIC member of the same name, whose stored key is
  // built from keyDataUser.
  static constexpr const char* DAY_PLAY = "DAY {0}/{1}";
  static constexpr const char* WATCH_VIDEO_FREE = "Watch Ads : {0}/{1}";
  static constexpr const char* COMPLETE_CHALLENGE = "Complete \nChallenge";
  static constexpr const char* CLAIM_TO_NEXT_CHALLENGE = "Claim reward for next challenge";
  // The 00 pattern sets a minimum of two digits and cuts nothing: 112 and 7 give 112h07m.
  static constexpr const char* NEXT_TIME_CHALLENGE = "New challenges in : {0:00}h{1:00}m";
  // Store keys.
  static constexpr const char* KEY_SAVE_DAY_PLAY_COUNTER = "KEY_SAVE_DAY_PLAY_COUNTER";
  static constexpr const char* KEY_SAVE_VIBRATE = "KEY_SAVE_VIBRATE";
  // Filled with an item id to give each item its own key, so id 7 ends in _7. Changing the text
  // would leave values saved under the old key unread.
  static constexpr const char* KEY_SAVE_WATCH_VIDEO_TIME_PER_ID_ITEM =
      "KEY_SAVE_WATCH_VIDEO_TIME_PER_ID_ITEM_{0}";
  // Remote setting names.
  static constexpr const char* new_inter_condition = "NEW_INTER_CONDITION";
  static constexpr const char* first_inter_cooldown = "FIRST_INTER_COOLDOWN";
  static constexpr const char* new_inter_condition_cooldown = "NEW_INTER_CONDITION_COOLDOWN";

  // Challenge task descriptions, indexed by ChallengeType value.
  static constexpr std::array<const char*, 9> DESCRIPTION_CHALLENGE = {
      "Build Home to level {0}",   "Kill {0} zombies",      "Kill {0} Big Boss",
      "Achieve {0} Silver",        "Achieve {0} Resources", "Online {0}s",
      "Upgrade Shelter {0} times", "Achieve {0} Gold",      "Build Golden Statue",
  };

  // A currency amount for the counters: "9,999", "12.35k", "123.5k", "1.5M", "123.5M".
  static std::string FormatNumber(std::int64_t num);
};

}  // namespace game
