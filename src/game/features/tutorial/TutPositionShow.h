#pragma once

#include <cstdint>

namespace game {

// What may start a tutorial, announced by gameplay with a value.
enum class TutPositionShow : std::int32_t {
  HOME_LEVEL_UP = 0,  // the main building reached a new level (value: that level)
  DROP_BOOSTER = 1,   // a booster was dropped on the current island (value: the booster id)
};

}  // namespace game
