#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace app {

class HeadlessDriver;

struct RunOptions {
  bool headless = true;
  int64_t frames = -1;    // run this many frames, or
  double seconds = 10.0;  // this many game seconds (when frames < 0)
  uint64_t seed = 1;
  std::filesystem::path dataDir;   // where the store file lives
  std::filesystem::path assetDir;  // the game's data/ folder
  std::string scene = "Start";     // the game's start scene; "Demo" and "FrontEndDemo" show the engine
  double frameTime = 1.0 / 60.0;
  // Outside services (local stand-ins).
  std::string ads = "simulated";       // --ads: simulated, instant, none
  std::filesystem::path remoteConfig;  // --remote-config: the remote values
  int fromNotification = 0;            // --from-notification: the id the launch came from
  bool debug = false;                  // --debug: the debug options panel (F1)
  std::string debugRun;                // --debug-run: a debug option to run, "Container/Option"
  double debugRunAt = 0.0;             // ... at this game time
};

// Runs the engine loop without a window at an exact fixed frame time: loads the options' scene
// (printing its one-line summary), steps, raises quit (the store saves) and prints a one-line
// summary of the run. SIGTERM, SIGINT or the game's quit request (engine::Application::Quit) ends
// the run early the same way. Returns the process exit status (2 when the scene cannot be loaded).
// A driver, when given, feeds each frame's player inputs and sees each frame (PlayerInput.h).
int RunHeadless(const RunOptions& options, HeadlessDriver* driver = nullptr);

}  // namespace app
