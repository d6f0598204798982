#pragma once

namespace game {

// Fixed values of the game's data. (The profile upgrade steps are authored: ProfileSetup.)
struct DataConfig {
  // Hours between a completed challenge and the next one.
  static constexpr int TIME_NEXT_CHALLENGE = 3;
};

}  // namespace game
