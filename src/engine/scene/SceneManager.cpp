/*
 * Loads scene files into a world, either within one call or spread over frames, and passes scene
 * lookups on to the world. Both ways run a SceneLoader through the same steps, build into a new
 * scene marked as not loaded, and finish in Activate, which is where Single mode unloads the other
 * scenes; a load that fails before that leaves them in place. Loads over frames wait in _queue,
 * and Advance, run at the start of a frame, works on the front one alone. Failures are logged and
 * also handed to the caller.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/JsonError.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

namespace {

SceneLoadResult Failed(std::string error) {
  Log::Error(error);
  SceneLoadResult r;
  r.error = std::move(error);
  return r;
}

}  // namespace

// One queued load. Its fields double as the state that Advance reads: no loader means the file has
// not been read, and scene 0 means no scene has been made for it yet.
struct SceneManager::Pending {
  std::shared_ptr<AsyncOperation> op;
  std::string name;
  std::string path;
  std::string file;
  LoadSceneMode mode = LoadSceneMode::Single;
  std::unique_ptr<SceneLoader> loader;
  int scene = 0;
};

SceneManager::SceneManager(World& world) : _world(world) {
  if (!world.AddService(*this))
    Log::Warning("A world got a second scene manager; the first one answers world.Service<SceneManager>()");
  // The callback holds `this`, so the destructor has to remove the system before the manager goes
  // away.
  _system = _world.AddSystem(FramePhase::BeginFrame, [this] { Advance(); });
}

SceneManager::~SceneManager() {
  _world.RemoveSystem(_system);
  _world.RemoveService(*this);
  // Each Fail takes the front load off the queue, which ends the loop, and completes its
  // operation, so code waiting on isDone() does not wait forever.
  while (!_queue.empty()) {
    Pending& p = *_queue.front();
    Fail(p, "Scene load cancelled, the scene manager went away: " + p.name);
  }
}

// "level1" becomes "scenes/level1.json".
std::string SceneManager::ScenePath(std::string_view name) { return "scenes/" + std::string(name) + ".json"; }

// On success `path` is the normalized asset path and `file` the full path on disk; on failure
// `error` says why.
bool SceneManager::FindSceneFile(std::string_view name, std::string& path, std::string& file,
                                 std::string& error) const {
  if (name.empty()) {
    error = "Scene name is empty";
    return false;
  }
  std::string problem;
  // rfind with position 0 is a "starts with" test: a name whose normalized path leaves scenes/ is
  // refused.
  if (!Assets::NormalizePath(ScenePath(name), path, problem) || path.rfind("scenes/", 0) != 0) {
    error = "Scene name is not usable: " + std::string(name) + " (scene files are in " + ScenePath("<name>") +
            ")";
    return false;
  }
  std::filesystem::path full = Assets::FullPath(path);
  file = full.generic_string();
  // With an error code the check does not throw, and a file system error counts as "not found".
  std::error_code ec;
  if (!std::filesystem::is_regular_file(full, ec)) {
    error = "Scene not found: " + std::string(name) + " (no file " + file + ")";
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- at once

SceneLoadResult SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  std::string path, file, error;
  if (!FindSceneFile(name, path, file, error)) return Failed(error);
  return LoadDocument(name, path, file, {}, true, mode);
}

SceneLoadResult SceneManager::LoadSceneFromJson(std::string_view name, std::string_view jsonText,
                                                LoadSceneMode mode) {
  // There is no file here, so the scene gets an empty path, and the name serves as the file label
  // in error messages.
  if (name.empty()) return Failed("Scene name is empty");
  return LoadDocument(name, "", std::string(name) + " (JSON text)", jsonText, false, mode);
}

SceneLoadResult SceneManager::LoadDocument(std::string_view name, const std::string& path,
                                           const std::string& file, std::string_view text, bool fromFile,
                                           LoadSceneMode mode) {
  nlohmann::json document;
  std::string error;
  bool parsed =
      fromFile ? JsonError::ParseFile(file, document, error) : JsonError::Parse(text, file, document, error);
  // Parsing and Prepare come before the scene is created, so a malformed file adds no scene to the
  // world.
  if (!parsed) return Failed(error);
  SceneLoader loader(_world, file, std::move(document), SceneLoader::FileKind::Scene);
  if (!loader.Prepare()) return Failed(loader.error());

  int scene = _world.CreateScene(std::string(name), path);
  _world.GetScene(scene)->isLoaded = false;
  loader.SetTargetScene(scene);
  // Everything from here to EndBatch is one batch. On failure the objects are destroyed before it
  // ends, while their roots are still inactive.
  _world.BeginBatch();
  if (!loader.Build(loader.entryCount()) || !loader.ResolveReferences()) {
    loader.DestroyCreated();
    _world.UnloadScene(scene);
    _world.EndBatch();
    return Failed(loader.error());
  }
  loader.ActivateRoots();
  Activate(scene, mode);
  _world.EndBatch();
  SceneLoadResult result;
  result.ok = true;
  result.sceneHandle = scene;
  return result;
}

// The new scene becomes the active one in either mode; Single also unloads the others, skipping
// the new scene by its handle.
void SceneManager::Activate(int scene, LoadSceneMode mode) {
  if (mode == LoadSceneMode::Single)
    for (int handle : _world.LoadedSceneHandles())
      if (handle != scene) _world.UnloadScene(handle);
  _world.SetActiveScene(scene);
  if (SceneInfo* info = _world.GetScene(scene)) info->isLoaded = true;
}

// ---------------------------------------------------------------- over frames

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  auto p = std::make_unique<Pending>();
  p->op = std::make_shared<AsyncOperation>(std::string(name));
  p->name = std::string(name);
  p->mode = mode;
  std::string error;
  // A missing file is reported at once: the operation returned is already done, and a callback set
  // on it runs immediately.
  if (!FindSceneFile(name, p->path, p->file, error)) {
    Fail(*p, error);
    return p->op;
  }
  // Copied first, because p is empty after the move into the queue.
  auto op = p->op;
  _queue.push_back(std::move(p));
  return op;
}

// Undoes a load and completes its operation. `error` is taken by value, because callers pass the
// loader's own string, which is destroyed along with p.
bool SceneManager::Fail(Pending& p, std::string error) {
  if (p.loader) p.loader->DestroyCreated();
  if (p.scene != 0 && _world.GetScene(p.scene)) _world.UnloadScene(p.scene);
  p.scene = 0;
  Log::Error(error);
  auto op = p.op;
  // A load that failed in LoadSceneAsync was never queued, hence the comparison with the front.
  if (!_queue.empty() && _queue.front().get() == &p) _queue.pop_front();  // p is gone from here on
  // Comes last because the callback may start another load, and by now the queue is in order
  // again.
  op->Complete(std::move(error), 0);
  return false;
}

// Takes the front load one stage further per frame. With 25 entries and 10 objects per frame, the
// first call checks the file, the next three build up to 10, 20 and 25, and the last of these also
// finishes the load.
void SceneManager::Advance() {
  if (_queue.empty()) return;
  Pending& p = *_queue.front();

  if (!p.loader) {
    // First frame: read and check the file, load the prefabs it uses.
    nlohmann::json document;
    std::string error;
    if (!JsonError::ParseFile(p.file, document, error)) {
      Fail(p, error);
      return;
    }
    p.loader =
        std::make_unique<SceneLoader>(_world, p.file, std::move(document), SceneLoader::FileKind::Scene);
    if (!p.loader->Prepare()) {
      Fail(p, p.loader->error());
      return;
    }
    // Progress counts the entries plus two steps, the check and the finish. With 8 entries it is
    // 0.1 here and 0.9 when all are built; Complete then sets 1.
    p.op->SetProgress(1.0f / static_cast<float>(p.loader->entryCount() + 2));
    return;
  }

  if (p.scene == 0) {
    p.scene = _world.CreateScene(p.name, p.path);
    _world.GetScene(p.scene)->isLoaded = false;
    p.loader->SetTargetScene(p.scene);
  } else if (!_world.GetScene(p.scene)) {
    p.scene = 0;
    Fail(p, "Scene load failed, the scene was unloaded while it loaded: " + p.name);
    return;
  }

  // Each slice is a batch of its own (nothing is woken: the roots are held inactive), so game
  // code running between the slices is not held up.
  _world.BeginBatch();
  bool ok = p.loader->Build(_objectsPerFrame);
  _world.EndBatch();
  if (!ok) {
    Fail(p, p.loader->error());
    return;
  }
  p.op->SetProgress(static_cast<float>(p.loader->builtCount() + 1) /
                    static_cast<float>(p.loader->entryCount() + 2));
  if (!p.loader->built()) return;

  _world.BeginBatch();
  // If this fails, the batch is closed before Fail cleans up, so the cleanup and the callback run
  // outside it.
  if (!p.loader->ResolveReferences()) {
    _world.EndBatch();
    Fail(p, p.loader->error());
    return;
  }
  // The objects were made in batches that have already ended, so they must join this one before
  // their roots are activated.
  p.loader->AddCreatedToBatch();
  p.loader->ActivateRoots();
  Activate(p.scene, p.mode);
  _world.EndBatch();
  // Copied out because pop_front destroys p. Completing last lets the callback see the scene
  // active and queue a new load.
  auto op = p.op;
  int scene = p.scene;
  _queue.pop_front();
  op->Complete({}, scene);
}

// ---------------------------------------------------------------- scenes

SceneInfo* SceneManager::GetActiveScene() { return _world.GetScene(_world.activeScene()); }

SceneInfo* SceneManager::GetSceneByName(std::string_view name) { return _world.FindScene(name); }

bool SceneManager::SetActiveScene(std::string_view name) {
  SceneInfo* s = _world.FindScene(name);
  // Returns false and leaves the active scene as it is when the name is unknown.
  if (!s) return false;
  _world.SetActiveScene(s->handle);
  return true;
}

bool SceneManager::UnloadScene(std::string_view name) {
  SceneInfo* s = _world.FindScene(name);
  if (!s) return false;
  _world.UnloadScene(s->handle);
  return true;
}

bool SceneManager::UnloadScene(int handle) {
  // Refuses the world's kDontDestroyOnLoadScene, and a handle that no longer names a scene.
  if (handle == World::kDontDestroyOnLoadScene || !_world.GetScene(handle)) return false;
  _world.UnloadScene(handle);
  return true;
}

}  // namespace engine
