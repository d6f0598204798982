/*
 * Drives a GameSession frame by frame with a constant time step, and lets an optional driver
 * inject inputs before each step and observe the result after it. A failed scene load returns
 * before the driver is called at all.
 */
#include "app/HeadlessRunner.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "app/GameSession.h"
#include "app/PlayerInput.h"
#include "app/QuitSignals.h"
#include "engine/core/Application.h"

namespace app {

int RunHeadless(const RunOptions& options, HeadlessDriver* driver) {
  const QuitSignals signals;
  GameSession session(options);
  std::string error;
  if (!session.LoadScene(options.scene, error)) return 2;  // the scene manager has logged why
  engine::World& world = session.world();
  // An explicit frame count wins, even 0. Otherwise 10 seconds at 1/60 gives 600; rounding keeps a
  // quotient that lands just under a whole number from losing a frame.
  const int64_t frames = options.frames >= 0
                             ? options.frames
                             : static_cast<int64_t>(std::llround(options.seconds / options.frameTime));
  std::vector<PlayerInputEvent> inputs;
  std::vector<bool> applied;
  for (int64_t i = 0; i < frames && !QuitSignals::Requested() && !engine::Application::QuitRequested(world);
       ++i) {
    if (!driver) {
      world.Step(options.frameTime);
      continue;
    }
    inputs.clear();
    applied.clear();
    driver->BeforeFrame(world, i, inputs);
    // `applied` stays parallel to `inputs`: entry n tells AfterFrame whether input n took effect.
    for (const PlayerInputEvent& input : inputs)
      applied.push_back(ApplyPlayerInput(world, session.input(), input));
    world.Step(options.frameTime);
    driver->AfterFrame(world, i, inputs, applied);
    if (driver->Done()) break;
  }
  // Finish comes before Quit, so the driver sees the end state before any quit handler has run.
  if (driver) driver->Finish(world);

  if (QuitSignals::Requested())
    std::printf("%s: quitting\n", QuitSignals::SignalName());
  else if (engine::Application::QuitRequested(world))
    std::printf("quit requested: quitting\n");
  session.Quit();
  std::printf("headless run: %lld frames, %.2f game seconds, %zu objects, seed %llu\n",
              static_cast<long long>(world.time().frameCount), world.time().time, world.ObjectCount(),
              static_cast<unsigned long long>(options.seed));
  return 0;
}

}  // namespace app
