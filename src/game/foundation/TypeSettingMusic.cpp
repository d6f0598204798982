/*
 * Names a music or sound setting; values outside the switch fall through to std::to_string.
 */
#include "game/foundation/TypeSettingMusic.h"

namespace game {

std::string ToString(TypeSettingMusic setting) {
  switch (setting) {
    case TypeSettingMusic::ON: return "ON";
    case TypeSettingMusic::OFF: return "OFF";
  }
  return std::to_string(static_cast<std::int32_t>(setting));
}

}  // namespace game
