#pragma once

namespace engine {

class World;

// What game code asks of whichever front end runs it. Today one request: to end the program.
//
// Application::Quit() marks the current world; the front ends (window, headless, screenshot) look
// at QuitRequested(world) after every frame and then end the run the way a closed window does:
// the application quit event is raised (the store saves) and the process exits with status 0. The
// request is per world and cannot be taken back; asking again does nothing more.
class Application {
 public:
  // On World::Current(); without a current world it is logged and does nothing.
  static void Quit();
  static void Quit(World& world);
  static bool QuitRequested(const World& world);

  // The per-world state (made by World::EnsureService on the first request).
  explicit Application(World&) {}

 private:
  bool _quitRequested = false;
};

}  // namespace engine
