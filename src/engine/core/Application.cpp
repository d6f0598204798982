/*
 * Keeps a quit request as a flag on a per-world service: Quit raises it, QuitRequested reads it
 * for whoever polls.
 */
#include "engine/core/Application.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void Application::Quit() {
  World* world = World::Current();
  if (!world) {
    Log::Warning("Quit asked for without a world: nothing to end");
    return;
  }
  Quit(*world);
}

void Application::Quit(World& world) {
  Application& app = world.EnsureService<Application>();
  if (app._quitRequested) return;
  app._quitRequested = true;
  Log::Info("Quit requested");
}

bool Application::QuitRequested(const World& world) {
  // A world not yet asked to quit may have no service, so null reads as false.
  const Application* app = world.Service<Application>();
  return app && app->_quitRequested;
}

}  // namespace engine
