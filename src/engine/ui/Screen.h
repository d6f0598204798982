#pragma once

#include "engine/core/World.h"

namespace engine {

// The size of the screen the current world is drawn to, in pixels: World::screenWidth/
// screenHeight of World::Current() (the same value the cameras read), the reference portrait
// screen, 1080 x 1920, when there is no world. Headless runs keep the reference screen; the front
// end calls SetSize when the window changes.
class Screen {
 public:
  static constexpr int kReferenceWidth = World::kReferenceScreenWidth;
  static constexpr int kReferenceHeight = World::kReferenceScreenHeight;

  static int width();
  static int height();
  // Sets the current world's screen. Sizes below 1 are refused with a warning; without a world
  // nothing happens. Screen canvases follow at their next layout.
  static void SetSize(int width, int height);
};

}  // namespace engine
