// salvage-isles: the game's executable. With a display it opens the game's window; --headless runs
// the engine loop without one, --screenshot renders one frame offscreen to a PNG.
#include <iostream>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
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
  const bool dataDirGiven = !launch.run.dataDir.empty();
  if (launch.autoplay.on) return app::RunAutoplay(launch.run, launch.autoplay, dataDirGiven);
  if (launch.run.dataDir.empty()) launch.run.dataDir = engine::DefaultDataDirectory();
  switch (launch.mode) {
    case app::Launch::Mode::Headless: return app::RunHeadless(launch.run);
    case app::Launch::Mode::Screenshot: return app::RunScreenshot(launch.run, launch.shot);
    case app::Launch::Mode::Window: break;
  }
  return app::RunWindow(launch.run, launch.window);
}
