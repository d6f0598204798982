#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace app {

struct RunOptions {
  bool headless = true;
  int64_t frames = -1;      // run this many frames, or
  double seconds = 10.0;    // this many game seconds (when frames < 0)
  uint64_t seed = 1;
  std::filesystem::path dataDir;  // where the store file lives
  std::filesystem::path assetDir; // the game's data/ folder
  std::string scene = "Demo";
  double frameTime = 1.0 / 60.0;
};

// Runs the engine loop without a window at an exact fixed frame time and prints a one-line
// summary. Returns the process exit status.
int RunHeadless(const RunOptions& options);

}  // namespace app
