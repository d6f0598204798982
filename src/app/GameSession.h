#pragma once

#include <memory>
#include <string>

#include "app/HeadlessRunner.h"
#include "engine/audio/AudioWorld.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiWorld.h"
#include "sdk/DebugPanelView.h"
#include "sdk/LocalServices.h"

namespace app {

// Everything one run of the game holds, whichever front end drives it: the save store (flushed
// when the application pauses or quits), the world seeded from the options, its UI, audio and
// physics, navigation and scene services, the outside services (local stand-ins, with the debug
// options panel when --debug or a debug build) and the input state. It makes itself current (store, world,
// input) and undoes that when it goes. Destroy it before the audio backend its sources played on.
class GameSession {
 public:
  explicit GameSession(const RunOptions& options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Loads the options' scene (or `name`) and prints its one-line summary to stdout. False with
  // `error` set (and nothing loaded) when the scene is missing or bad; the scene manager has then
  // logged the error already, so callers do not print it again.
  bool LoadScene(const std::string& name, std::string& error);
  // Raises quit once (the store saves).
  void Quit();
  // F1: opens or closes the debug options panel (only where it is available).
  void ToggleDebugPanel();
  bool debugPanelAvailable() const { return _debugPanel != nullptr; }

  engine::World& world() { return *_world; }
  engine::UiWorld& ui() { return *_ui; }
  engine::InputState& input() { return _input; }
  engine::KeyValueStore& store() { return _store; }
  engine::SceneManager& scenes() { return *_scenes; }
  sdk::LocalServices& services() { return *_services; }

 private:
  engine::KeyValueStore _store;
  engine::InputState _input;
  // Made in this order and torn down in reverse, while the store and input are still current.
  std::unique_ptr<engine::World> _world;
  std::unique_ptr<engine::PhysicsWorld> _physics;
  std::unique_ptr<engine::NavigationWorld> _navigation;
  std::unique_ptr<engine::UiWorld> _ui;
  std::unique_ptr<engine::AudioWorld> _audio;
  std::unique_ptr<engine::SceneManager> _scenes;
  std::unique_ptr<sdk::LocalServices> _services;
  std::unique_ptr<sdk::DebugPanelView> _debugPanel;
  std::shared_ptr<sdk::DebugOptionContainer> _debugOptions;
  int _debugRunSystem = 0;
  engine::EventSubscription _saveOnPause;
  engine::EventSubscription _saveOnQuit;
  bool _quit = false;
};

}  // namespace app
