#pragma once

namespace game {

// What the game calls itself in windows, logs and the data folder.
struct GameInfo {
  static const char* Title();
  static const char* Version();
  // The scene the application opens first.
  static const char* StartSceneName();
};

}  // namespace game
