#pragma once

#include <cstdint>
#include <string>

namespace game {

// The key of every layer (screen or popup) the layer manager opens. The value is also the index of
// the layer's template in DataUICanvas, so the numbering is fixed; the name is the first part of
// each instance's object name ("POPUP_1"). Reserved keys keep their number and may have a template,
// but no game code opens them by key.
enum class UICanvasKey : std::int32_t {
  NONE = -1,  // no layer (as firstLayer: nothing is shown at start)
  CANVAS_MAIN_MENU = 0,
  POPUP = 1,                     // UICanvasPopup, the message box
  INGAME = 2,                    // the in-game HUD
  SETTING = 3,                   // settings, from the HUD
  DAILY = 4,                     // reserved
  MAIN_BUILDING_UPGRADE = 5,     // reserved
  SHOP = 6,                      // skin shop
  TUTORIAL = 7,                  // tutorial overlay
  REVIVE = 8,                    // revive screen
  PAUSE_MENU = 9,                // pause screen
  LOSE = 10,                     // reserved
  POPUP_EXCHANGE = 11,           // reserved
  MYHOTEL = 12,                  // reserved
  POPUP_DELIVERY = 13,           // reserved
  POPUP_OPENREWARD = 14,         // reserved
  BOOSTER_INFO = 15,             // reserved
  CATALOG = 16,                  // reserved
  CONFIRM_QUIT = 17,             // UI_ConfirmQuit
  SURVIVOR_HUT = 18,             // reserved
  CHALLENGE = 19,                // challenge screen
  VIDEO_LOBBY = 20,              // reserved
  NOT_ENOUGH_CURRENCY = 21,      // UI_NotEnoughCurrencyPopUp
  LOCALIZE = 22,                 // language chooser
  SECOND_CHANCE = 23,            // reserved
  LOSE_FADE = 24,                // reserved
  HOT_SEASON_INTRO_N_TREE = 25,  // reserved
  HOT_SEASON_OVER = 26,          // reserved
  UNLOCK_NEW_HOTEL_POPUP = 27,   // reserved
  TERMS_OF_USE = 28,             // terms-of-use screen
};

// The member's name ("POPUP"), or nullptr for a value that is no member.
const char* NameOf(UICanvasKey key);
// The member's name; the number as text for a value that is no member.
std::string ToString(UICanvasKey key);

}  // namespace game
