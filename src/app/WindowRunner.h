#pragma once

#include <filesystem>

#include "app/HeadlessRunner.h"

namespace app {

struct WindowOptions {
  int width = 0;  // screen units; 0: a portrait shape fitted to the monitor
  int height = 0;
  bool fullscreen = false;
};

struct ScreenshotOptions {
  std::filesystem::path file;
  double atSeconds = 3.0;
  int width = 540;
  int height = 960;
  int samples = 4;  // multisampling of the picture
};

// The game in a window: real time steps (capped at the engine's target frame rate, vsync on), the
// renderer, mouse/keyboard/gamepad input, OpenAL sound (silent without a device). When the
// options set frames or seconds (>= 0), it closes itself after that much game time; SIGTERM and
// SIGINT, and the game's quit request (engine::Application::Quit, checked after every frame), close
// it as the window's close button does (the store saves). Returns the
// exit status: 2 without a display (with a message saying how to run headless) or a bad scene.
int RunWindow(const RunOptions& options, const WindowOptions& window);

// Runs the game on a fixed 1/60 s step for `atSeconds` game seconds, draws one frame offscreen at
// exactly width × height pixels and writes it as a PNG. Exit status 2 without a display.
int RunScreenshot(const RunOptions& options, const ScreenshotOptions& shot);

}  // namespace app
