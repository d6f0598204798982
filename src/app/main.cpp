// salvage-isles: the game's executable. With a display it opens the game's window; --headless runs
// the engine loop without one, --screenshot renders one frame offscreen to a PNG.
#include <iostream>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/ReplayRunner.h"
#include "app/TestHooks.h"
#include "app/WindowRunner.h"
#include "app/autoplay/AutoplayRun.h"
#include "engine/store/DataDirectory.h"

int main(int argc, char** argv) {
  app::CommandLine command = app::ParseCommandLine(argc, argv, SALVAGE_DATA_DIR);
  if (!command.run) {
    std::cout << command.out;
    std::cerr << command.error;
    return command.exitStatus;
  }
  app::Launch& launch = command.launch;
  // A replay runs on a fresh temporary profile unless it was given a data folder.
  if (!launch.replay.empty())
    return app::RunReplay(
        {launch.replay, launch.run.assetDir, launch.run.dataDir, launch.force, launch.stateDump});
  const bool dataDirGiven = !launch.run.dataDir.empty();
  // Test-only switches from the environment (TestHooks.h); nothing is switched on for a player.
  app::TestHooks hooks;
  std::string notes, error;
  if (!hooks.Install(launch.run.frameTime, notes, error)) {
    std::cerr << "salvage-isles: " << error << "\n";
    return 2;
  }
  std::cout << notes << std::flush;
  if (hooks.storm() && (launch.mode != app::Launch::Mode::Headless || launch.autoplay.on)) {
    std::cerr << "salvage-isles: SALVAGE_TEST_STORM needs --headless (and no --autoplay)\n";
    return 2;
  }
  // The bot's runs each use a profile of their own (under --data-dir when given).
  if (launch.autoplay.on) return app::RunAutoplay(launch.run, launch.autoplay, dataDirGiven);
  if (launch.run.dataDir.empty()) launch.run.dataDir = engine::DefaultDataDirectory();
  switch (launch.mode) {
    case app::Launch::Mode::Headless:
      if (!launch.inputs.empty())
        return app::RunInputScript(launch.run, launch.inputs, launch.record, launch.stateDump);
      // A storm can be recorded like any other driver.
      if (!launch.record.empty())
        return hooks.ReportStorm(
            app::RunRecording(launch.run, launch.record, hooks.storm(), launch.stateDump));
      return hooks.ReportStorm(app::RunHeadless(launch.run, hooks.storm()));
    case app::Launch::Mode::Screenshot: return app::RunScreenshot(launch.run, launch.shot);
    case app::Launch::Mode::Window: break;
  }
  return app::RunWindow(launch.run, launch.window);
}
