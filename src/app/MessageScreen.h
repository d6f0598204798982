#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class World;
class UiWorld;
}  // namespace engine
namespace render {
class Renderer;
}

namespace app {

class Window;

// A screen of its own that tells the player why the game cannot go on (a bad data folder, a
// scene that does not load): a dark page with the message in the middle, drawn through the UI
// toolkit and the renderer like any other screen. It has a world of its own, so it does not
// depend on the game's state; its text is set in the bundled font from `fontRoot`.
class MessageScreen {
 public:
  MessageScreen(const std::string& title, const std::string& message, const std::filesystem::path& fontRoot);
  ~MessageScreen();
  MessageScreen(const MessageScreen&) = delete;
  MessageScreen& operator=(const MessageScreen&) = delete;

  engine::World& world() { return *_world; }

  // Shows the screen in `window` until the player closes the window, presses a key or clicks,
  // or (when `seconds` >= 0) that much real time has passed.
  void Show(Window& window, render::Renderer& renderer, double seconds);

  // The data folder whose fonts/ the screen's text can use: `preferred` when it has the default
  // font, else the game's own data/ of this build.
  static std::filesystem::path FontRoot(const std::filesystem::path& preferred);

 private:
  std::unique_ptr<engine::World> _world;
  std::unique_ptr<engine::UiWorld> _ui;
  engine::World* _previous = nullptr;
  std::filesystem::path _previousRoot;
};

}  // namespace app
