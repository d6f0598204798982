/*
 * Turns layer keys into text. One switch pairs each enumerator with its own spelling, and ToString
 * builds on it, so a key added to the enum also needs a case here or it is printed as a bare
 * number.
 */
#include "game/ui/UICanvasKey.h"

namespace game {

const char* NameOf(UICanvasKey key) {
  // There is no default label, which lets compilers that check enum switches warn about an
  // enumerator without a case.
  switch (key) {
    case UICanvasKey::NONE: return "NONE";
    case UICanvasKey::CANVAS_MAIN_MENU: return "CANVAS_MAIN_MENU";
    case UICanvasKey::POPUP: return "POPUP";
    case UICanvasKey::INGAME: return "INGAME";
    case UICanvasKey::SETTING: return "SETTING";
    case UICanvasKey::DAILY: return "DAILY";
    case UICanvasKey::MAIN_BUILDING_UPGRADE: return "MAIN_BUILDING_UPGRADE";
    case UICanvasKey::SHOP: return "SHOP";
    case UICanvasKey::TUTORIAL: return "TUTORIAL";
    case UICanvasKey::REVIVE: return "REVIVE";
    case UICanvasKey::PAUSE_MENU: return "PAUSE_MENU";
    case UICanvasKey::LOSE: return "LOSE";
    case UICanvasKey::POPUP_EXCHANGE: return "POPUP_EXCHANGE";
    case UICanvasKey::MYHOTEL: return "MYHOTEL";
    case UICanvasKey::POPUP_DELIVERY: return "POPUP_DELIVERY";
    case UICanvasKey::POPUP_OPENREWARD: return "POPUP_OPENREWARD";
    case UICanvasKey::BOOSTER_INFO: return "BOOSTER_INFO";
    case UICanvasKey::CATALOG: return "CATALOG";
    case UICanvasKey::CONFIRM_QUIT: return "CONFIRM_QUIT";
    case UICanvasKey::SURVIVOR_HUT: return "SURVIVOR_HUT";
    case UICanvasKey::CHALLENGE: return "CHALLENGE";
    case UICanvasKey::VIDEO_LOBBY: return "VIDEO_LOBBY";
    case UICanvasKey::NOT_ENOUGH_CURRENCY: return "NOT_ENOUGH_CURRENCY";
    case UICanvasKey::LOCALIZE: return "LOCALIZE";
    case UICanvasKey::SECOND_CHANCE: return "SECOND_CHANCE";
    case UICanvasKey::LOSE_FADE: return "LOSE_FADE";
    case UICanvasKey::HOT_SEASON_INTRO_N_TREE: return "HOT_SEASON_INTRO_N_TREE";
    case UICanvasKey::HOT_SEASON_OVER: return "HOT_SEASON_OVER";
    case UICanvasKey::UNLOCK_NEW_HOTEL_POPUP: return "UNLOCK_NEW_HOTEL_POPUP";
    case UICanvasKey::TERMS_OF_USE: return "TERMS_OF_USE";
  }
  // Reached by a value cast from an integer outside the enumerators, such as 29.
  return nullptr;
}

std::string ToString(UICanvasKey key) {
  // The null test must come before the conversion, because building a std::string from a null
  // pointer is undefined. Key 1 gives "POPUP", -1 gives "NONE" and 29 gives "29".
  if (const char* name = NameOf(key)) return name;
  return std::to_string(static_cast<std::int32_t>(key));
}

}  // namespace game
