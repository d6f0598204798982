// salvage-isles: the game's executable. With a display it opens the game's window; --headless runs
// the engine loop without one, --screenshot renders one frame offscreen to a PNG.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <regex>

#include <CLI/CLI.hpp>

#include "app/HeadlessRunner.h"
#include "app/WindowRunner.h"
#include "engine/store/DataDirectory.h"
#include "game/GameInfo.h"

namespace {

// "WxH" with both between 1 and 16384.
bool ParseSize(const std::string& text, int& width, int& height) {
  static const std::regex pattern("^([0-9]{1,5})[xX]([0-9]{1,5})$");
  std::smatch m;
  if (!std::regex_match(text, m, pattern)) return false;
  width = std::stoi(m[1].str());
  height = std::stoi(m[2].str());
  return width >= 1 && height >= 1 && width <= 16384 && height <= 16384;
}

}  // namespace

int main(int argc, char** argv) {
  app::RunOptions options;
  CLI::App cli{std::string(game::GameInfo::Title()) + " " + game::GameInfo::Version()};
  cli.set_version_flag("--version", game::GameInfo::Version());
  bool headless = false;
  int64_t frames = -1;
  double seconds = -1.0;
  std::string dataDir;
  std::string assetDir;
  std::string screenshot;
  double atSeconds = 3.0;
  std::string size;
  bool fullscreen = false;
  auto* headlessOpt = cli.add_flag("--headless", headless, "Run without a window at a fixed 1/60 s step");
  auto* framesOpt = cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  auto* secondsOpt = cli.add_option("--seconds", seconds, "Stop after S seconds of game time")
                         ->check(CLI::NonNegativeNumber);
  framesOpt->excludes(secondsOpt);
  cli.add_option("--seed", options.seed,
                 "Seed of the engine's random source (a run is reproduced by its seed)");
  cli.add_option("--data-dir", dataDir,
                 "Folder of the save file and of F12 screenshots (default $XDG_DATA_HOME/salvage-isles)");
  cli.add_option("--assets", assetDir, "The game's data folder (scenes, tables, sounds)");
  cli.add_option("--scene", options.scene,
                 "Scene to run (default: Start, the game; Demo and FrontEndDemo show the engine)");
  auto* shotOpt =
      cli.add_option("--screenshot", screenshot,
                     "Run on a fixed step for --at-seconds game seconds, write the frame to this PNG, exit");
  auto* atOpt = cli.add_option("--at-seconds", atSeconds, "Game time of the --screenshot (default 3)")
                    ->check(CLI::Range(0.0, 3600.0));
  auto* sizeOpt =
      cli.add_option("--size", size, "Pixels of the --screenshot, or screen units of the window: WxH");
  auto* fullOpt = cli.add_flag("--fullscreen", fullscreen, "Start the window fullscreen (F11 toggles)");
  cli.add_option("--ads", options.ads,
                 "Ads: simulated (default: sponsor cards), instant (every ad ready and done at once), none "
                 "(never loads)")
      ->check(CLI::IsMember({"simulated", "instant", "none"}));
  cli.add_option("--remote-config", options.remoteConfig, "JSON file of remote configuration values")
      ->check(CLI::ExistingFile);
  cli.add_option("--from-notification", options.fromNotification,
                 "Launch as if opened from the notification with this id")
      ->check(CLI::PositiveNumber);
  cli.add_flag("--debug", options.debug, "Offer the debug options panel (F1)");
  auto* debugRunOpt =
      cli.add_option("--debug-run", options.debugRun,
                     "Run a debug action (\"Container/Option\", e.g. \"Services/Rewarded ad\")");
  cli.add_option("--debug-run-at", options.debugRunAt, "Game time of the --debug-run (default 0)")
      ->check(CLI::Range(0.0, 3600.0))
      ->needs(debugRunOpt);
  shotOpt->excludes(headlessOpt);
  atOpt->needs(shotOpt);
  fullOpt->excludes(headlessOpt)->excludes(shotOpt);
  sizeOpt->excludes(headlessOpt);
  shotOpt->excludes(framesOpt)->excludes(secondsOpt);

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    return 0;
  } catch (const CLI::CallForVersion&) {
    std::cout << game::GameInfo::Version() << "\n";
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << "salvage-isles: " << e.what() << "\nRun 'salvage-isles --help' for the list of flags.\n";
    return 2;
  }

  int width = 0, height = 0;
  if (!size.empty() && !ParseSize(size, width, height)) {
    std::cerr << "salvage-isles: --size: expected WIDTHxHEIGHT (e.g. 320x568, each 1..16384), found \""
              << size << "\"\n";
    return 2;
  }
  if (!screenshot.empty() && std::filesystem::is_directory(screenshot)) {
    std::cerr << "salvage-isles: --screenshot: \"" << screenshot
              << "\" is a folder; give a file name ending in .png\n";
    return 2;
  }
  if (frames >= 0) options.frames = frames;
  options.dataDir = dataDir.empty() ? engine::DefaultDataDirectory() : std::filesystem::path(dataDir);
  options.assetDir =
      assetDir.empty() ? std::filesystem::path(SALVAGE_DATA_DIR) : std::filesystem::path(assetDir);
  if (headless) {
    options.headless = true;
    if (seconds >= 0) options.seconds = seconds;
    return app::RunHeadless(options);
  }
  options.headless = false;
  if (!screenshot.empty()) {
    app::ScreenshotOptions shot;
    shot.file = screenshot;
    shot.atSeconds = atSeconds;
    if (width > 0) {
      shot.width = width;
      shot.height = height;
    }
    return app::RunScreenshot(options, shot);
  }
  options.seconds = seconds;  // -1: until the window closes
  app::WindowOptions window;
  window.width = width;
  window.height = height;
  window.fullscreen = fullscreen;
  return app::RunWindow(options, window);
}
