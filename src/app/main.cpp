// salvage-isles: the game's executable. Until the window front end lands every run is headless.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/HeadlessRunner.h"
#include "engine/store/DataDirectory.h"
#include "game/GameInfo.h"

int main(int argc, char** argv) {
  app::RunOptions options;
  CLI::App cli{std::string(game::GameInfo::Title()) + " " + game::GameInfo::Version()};
  cli.set_version_flag("--version", game::GameInfo::Version());
  bool headless = false;
  int64_t frames = -1;
  double seconds = -1.0;
  std::string dataDir;
  std::string assetDir;
  cli.add_flag("--headless", headless, "Run without a window at a fixed 1/60 s step");
  auto* framesOpt = cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  auto* secondsOpt =
      cli.add_option("--seconds", seconds, "Stop after S seconds of game time")->check(CLI::NonNegativeNumber);
  framesOpt->excludes(secondsOpt);
  cli.add_option("--seed", options.seed, "Seed of the engine's random source (a run is reproduced by its seed)");
  cli.add_option("--data-dir", dataDir, "Folder of the save file (default $XDG_DATA_HOME/salvage-isles)");
  cli.add_option("--assets", assetDir, "The game's data folder (scenes, tables, sounds)");
  cli.add_option("--scene", options.scene, "Scene to run headless")->capture_default_str();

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

  if (!headless) {
    std::cout << "The window front end is not built yet; running headless.\n";
  }
  options.headless = true;
  if (frames >= 0) options.frames = frames;
  if (seconds >= 0) options.seconds = seconds;
  options.dataDir = dataDir.empty() ? engine::DefaultDataDirectory() : std::filesystem::path(dataDir);
  options.assetDir = assetDir.empty() ? std::filesystem::path(SALVAGE_DATA_DIR) : std::filesystem::path(assetDir);
  return app::RunHeadless(options);
}
