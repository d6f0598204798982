#include "app/GameSession.h"

#include <cstdio>

#include "app/AppTypes.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "game/GameBoot.h"

namespace app {

namespace {

// The data folder must be known before the world's services look anything up.
const RunOptions& Prepare(const RunOptions& options) {
  RegisterAppTypes();
  if (!options.assetDir.empty()) {
    engine::Assets::SetDataRoot(options.assetDir);
    engine::AudioClips::SetDataRoot(options.assetDir);
  }
  return options;
}

size_t CountObjects(const engine::GameObject* go) {
  size_t n = 1;
  for (const engine::Transform* child : go->transform()->children()) n += CountObjects(child->gameObject());
  return n;
}

}  // namespace

GameSession::GameSession(const RunOptions& options) : _store(Prepare(options).dataDir / "store.json") {
  engine::KeyValueStore::SetCurrent(&_store);
  engine::InputState::SetCurrent(&_input);
  _world = std::make_unique<engine::World>();
  engine::World::SetCurrent(_world.get());
  _world->random().Seed(options.seed);
  _physics = std::make_unique<engine::PhysicsWorld>(*_world);
  _navigation = std::make_unique<engine::NavigationWorld>(*_world);
  _ui = std::make_unique<engine::UiWorld>(*_world);
  _audio = std::make_unique<engine::AudioWorld>(*_world);
  _scenes = std::make_unique<engine::SceneManager>(*_world);
  // Whatever the game wrote reaches the file when the application pauses or quits.
  _saveOnPause = _world->onApplicationPause.Subscribe([this](bool paused) {
    if (paused) _store.Save();
  });
  _saveOnQuit = _world->onApplicationQuit.Subscribe([this] { _store.Save(); });
}

GameSession::~GameSession() {
  _saveOnPause.Reset();
  _saveOnQuit.Reset();
  _scenes.reset();
  _audio.reset();
  _ui.reset();
  _navigation.reset();
  _physics.reset();
  _world.reset();
  engine::InputState::SetCurrent(nullptr);
  engine::KeyValueStore::SetCurrent(nullptr);
}

bool GameSession::LoadScene(const std::string& name, std::string& error) {
  // The game's start scene goes through the game's own boot (its types, then "Start").
  engine::SceneLoadResult result =
      name == game::kStartScene ? game::Boot(*_world, *_scenes) : _scenes->LoadScene(name);
  if (!result) {
    error = result.error;
    return false;
  }
  size_t objects = 0, roots = 0;
  if (const engine::SceneInfo* scene = _world->GetScene(result.sceneHandle)) {
    roots = scene->roots.size();
    for (const engine::GameObject* root : scene->roots) objects += CountObjects(root);
  }
  std::printf("scene %s: %zu objects (%zu roots) from %s\n", name.c_str(), objects, roots,
              engine::Assets::FullPath(engine::SceneManager::ScenePath(name)).string().c_str());
  std::fflush(stdout);
  return true;
}

void GameSession::Quit() {
  if (_quit) return;
  _quit = true;
  _world->SendApplicationQuit();
}

}  // namespace app
