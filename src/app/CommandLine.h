#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/HeadlessRunner.h"
#include "app/WindowRunner.h"

namespace app {

// Limits of the numeric flags. Every limit is a number a person can read in the message that
// names it; nothing is clamped in silence.
struct FlagLimits {
  static constexpr double kMaxSeconds = 1e7;         // --seconds: about 115 days of game time
  static constexpr int64_t kMaxFrames = 1000000000;  // --frames: about 190 days at 60 a second
  static constexpr double kMaxAtSeconds = 3600.0;    // --at-seconds: one hour
  static constexpr uint64_t kMaxSeed = UINT64_MAX;   // --seed: any 64-bit value
  static constexpr int kMaxSizeSide = 16384;         // --size: each side
  // --frame-time (headless): from a thousandth of a second up to the coarsest step the game's
  // timings are checked at (ten frames a game second; physics keeps its own fixed step).
  static constexpr double kMinFrameTime = 0.001;
  static constexpr double kMaxFrameTime = 0.1;
  static constexpr double kMaxMinutes = 100000.0;  // --minutes: about 70 days of game time
  static constexpr uint64_t kMaxSeeds = 1000;      // --seeds: runs in one call
};

// --autoplay: the bot plays headless from an empty profile, once per seed.
struct AutoplayOptions {
  bool on = false;
  double minutes = 10.0;            // game minutes per run
  uint64_t seeds = 1;               // runs: seeds S, S+1, ... S+seeds-1 (S from --seed)
  std::filesystem::path reportDir;  // --report: where the reports and plots go (none: no report)
};

// What the command line asks for: the mode and the options of its runner.
struct Launch {
  enum class Mode { Headless, Window, Screenshot };
  Mode mode = Mode::Window;
  RunOptions run;
  WindowOptions window;
  ScreenshotOptions shot;
  // Headless only: record the run's inputs to a file, replay such a file, feed a hand-written
  // input script (docs/replays.md).
  std::filesystem::path record;
  std::filesystem::path replay;
  std::filesystem::path inputs;
  bool force = false;               // --force: replay a recording made on other game data
  std::filesystem::path stateDump;  // --state-dump: the end state's text, with --record or --replay
  AutoplayOptions autoplay;
};

// The outcome of reading the command line. When `run` is false the program prints `out` (help,
// version) to stdout and `error` to stderr and exits with `exitStatus` (0, or 2 for a wrong flag).
struct CommandLine {
  bool run = false;
  int exitStatus = 0;
  std::string out;
  std::string error;
  Launch launch;
};

// Reads salvage-isles' flags (`--help` lists them). Numeric values are read strictly: a whole
// number or a decimal (no "nan", "inf", hex or trailing text) inside its limit; an empty path is an
// error, not the default. Without --assets the game's data is `defaultAssetDir`; without --data-dir
// `launch.run.dataDir` stays empty (the caller puts the default save folder there).
CommandLine ParseCommandLine(int argc, const char* const* argv, const std::filesystem::path& defaultAssetDir);

// The strict readers behind it; false when `text` is not a value of that kind inside the range.
bool ParseWholeNumber(std::string_view text, uint64_t min, uint64_t max, uint64_t& value);
bool ParseSeconds(std::string_view text, double min, double max, double& value);
// "WxH" (or "WXH"), each side a whole number from 1 to kMaxSizeSide.
bool ParseSize(std::string_view text, int& width, int& height);

}  // namespace app
