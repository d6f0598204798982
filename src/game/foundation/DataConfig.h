#pragma once

#include <array>

namespace game {

// Fixed values of the game's data.
struct DataConfig {
  // Profile upgrade steps, applied in this order to a profile that predates them.
  static constexpr std::array<const char*, 2> UPDATE_VERSION_NEED_CHANGE = {"1.0", "0.5"};
  // Hours between a completed challenge and the next one.
  static constexpr int TIME_NEXT_CHALLENGE = 3;
};

}  // namespace game
