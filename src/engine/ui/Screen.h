#pragma once

namespace engine {

// The size of the screen the front end draws to, in pixels (shared with the cameras: it is the
// same value as Camera::screenWidth/screenHeight). Headless runs keep the reference portrait
// screen, 1080 x 1920. The front end calls SetSize when the window changes.
class Screen {
 public:
  static constexpr int kReferenceWidth = 1080;
  static constexpr int kReferenceHeight = 1920;

  static int width();
  static int height();
  // Sizes below 1 are refused with a warning. Screen canvases follow at their next layout.
  static void SetSize(int width, int height);
};

}  // namespace engine
