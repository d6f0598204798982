#pragma once

namespace game {

// The debug options panel's "Screens" container: open the settings, the pause or the challenge
// screen, let the player fall (the revive screen follows, as after a real death), and quit as the
// quit confirmation's quit button does. For trying the screens (and for --debug-run in scripted runs);
// nothing in the game depends on it.
class ScreenDebugOptions {
 public:
  static constexpr const char* kContainer = "Screens";
  // Registers the container (again: replaces it).
  static void OnStartup();
};

}  // namespace game
