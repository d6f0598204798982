/*
 * Assembles a run in dependency order: the data root, the store, the world, its subsystems, the
 * services, then the debug and save hooks. The store, input state and world are published through
 * SetCurrent, so one session should exist at a time. LoadScene fills the finished world and
 * reports its size. Saving hangs on the world's pause and quit events, so Quit only has to raise
 * the latter.
 */
#include "app/GameSession.h"

#include <cstdio>

#include "app/AppTypes.h"
#include "app/ServiceDebug.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "game/GameBoot.h"
#include "sdk/DebugOptions.h"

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

// With no asset folder in the options, the config comes from the data root Assets already has,
// which Prepare leaves alone in that case. An ads text that does not parse falls back to
// Simulated, and problems found while building the services are logged without stopping the run.
std::unique_ptr<sdk::LocalServices> MakeServices(const RunOptions& options, engine::World& world) {
  sdk::LocalServices::Options o;
  o.dataDir = options.dataDir;
  const std::filesystem::path assets =
      options.assetDir.empty() ? engine::Assets::DataRoot() : options.assetDir;
  o.config = sdk::ServiceConfig::Load(assets / "config" / "services.json");
  if (!sdk::ParseAdsMode(options.ads, o.ads)) o.ads = sdk::AdsMode::Simulated;
  o.remoteConfigFile = options.remoteConfig;
  o.launchNotification = options.fromNotification;
  auto services = std::make_unique<sdk::LocalServices>(std::move(o), &world);
  for (const std::string& problem : services->problems()) engine::Log::Warning(problem);
  return services;
}

// The --debug-run that opens the panel itself (for screenshots of it).
constexpr const char* kOpenPanel = "Debug/Open panel";

// Counts the object itself plus its whole subtree, so a root with two childless children gives 3.
// `go` must not be null.
size_t CountObjects(const engine::GameObject* go) {
  size_t n = 1;
  for (const engine::Transform* child : go->transform()->children()) n += CountObjects(child->gameObject());
  return n;
}

}  // namespace

// Prepare runs inside the initialiser of `_store`, the first member, so types and data roots are
// set before anything else in the session is built.
GameSession::GameSession(const RunOptions& options) : _store(Prepare(options).dataDir / "store.json") {
  // Store and input become current before the world exists and are cleared after it is gone, so
  // objects can reach them even while being torn down.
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
  _services = MakeServices(options, *_world);
#ifdef NDEBUG
  const bool debugBuild = false;
#else
  const bool debugBuild = true;
#endif
  if (options.debug || debugBuild) {
    _debugPanel = std::make_unique<sdk::DebugPanelView>(*_world);
    _debugOptions = MakeServiceDebugOptions(*_services);
    sdk::DebugOptionsRegistry::AddOptionContainer(_debugOptions);
  }
  if (!options.debugRun.empty()) {
    const std::string path = options.debugRun;
    const double at = options.debugRunAt;
    // Fires once, on the first frame whose game time has reached `at`: with 2.0, earlier frames
    // return at once. It then removes itself and zeroes the id, which also tells the destructor
    // there is nothing left to remove.
    _debugRunSystem = _world->AddSystem(engine::FramePhase::BeginFrame, [this, path, at] {
      if (_debugRunSystem == 0 || _world->time().time < at) return;
      if (path == kOpenPanel) {
        if (_debugPanel) _debugPanel->Open();
      } else if (!RunDebugOption(path)) {
        engine::Log::Warning("--debug-run: no such debug action: " + path);
      }
      _world->RemoveSystem(_debugRunSystem);
      _debugRunSystem = 0;
    });
  }
  // Whatever the game wrote reaches the file when the application pauses or quits.
  _saveOnPause = _world->onApplicationPause.Subscribe([this](bool paused) {
    if (paused) _store.Save();
  });
  _saveOnQuit = _world->onApplicationQuit.Subscribe([this] { _store.Save(); });
}

GameSession::~GameSession() {
  _saveOnPause.Reset();
  _saveOnQuit.Reset();
  if (_debugRunSystem) _world->RemoveSystem(_debugRunSystem);
  // The registry is static and outlives the session, so options built on `_services` must leave it
  // before the services go.
  if (_debugOptions) sdk::DebugOptionsRegistry::RemoveOptionContainer(_debugOptions.get());
  _debugPanel.reset();
  _scenes.reset();
  // The services hold a pointer to the world, so they let go of it while it still exists.
  _services->DetachWorld();
  _audio.reset();
  _ui.reset();
  _navigation.reset();
  _physics.reset();
  _world.reset();
  // The services outlive the world: its objects may still call them while they are torn down.
  _services.reset();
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

void GameSession::ToggleDebugPanel() {
  if (_debugPanel) _debugPanel->Toggle();
}

void GameSession::Quit() {
  // The flag is set before the event goes out, so a handler that calls Quit again does not raise
  // it twice.
  if (_quit) return;
  _quit = true;
  _world->SendApplicationQuit();
}

}  // namespace app
