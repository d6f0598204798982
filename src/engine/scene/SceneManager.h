#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/AsyncOperation.h"

namespace engine {

class World;
struct SceneInfo;

enum class LoadSceneMode {
  Single,    // the new scene replaces every loaded scene (objects kept with DontDestroyOnLoad stay)
  Additive,  // the new scene joins the loaded ones
};

struct SceneLoadResult {
  bool ok = false;
  std::string error;    // set (and logged) when !ok
  int sceneHandle = 0;  // the new scene when ok
  explicit operator bool() const { return ok; }
};

// Loads scene files (data/scenes/<Name>.json under engine::Assets::DataRoot()) into one world.
// Make one per world after the world and destroy it before (it hooks a FramePhase::BeginFrame
// system into the world):
//   engine::World world;
//   engine::SceneManager scenes(world);
//   scenes.LoadScene("Demo");
//   world.Service<engine::SceneManager>();   // finds it (engine::CurrentService<T>() for the current world)
//
// A load either succeeds whole or leaves nothing behind: a bad file (or an unknown name) gives
// an error naming the file and the place in it, and no object of it stays. On success every
// object's Awake and OnEnable run once all objects exist and all fields are set, in file order;
// the new scene becomes the active one; in Single mode every other loaded scene is unloaded
// first (its objects are destroyed at the end of that frame).
class SceneManager {
 public:
  static constexpr size_t kDefaultObjectsPerFrame = 64;

  explicit SceneManager(World& world);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // "scenes/<name>.json", relative to the data folder.
  static std::string ScenePath(std::string_view name);

  // Loads at once, inside this call.
  SceneLoadResult LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  // The same from JSON text (tools, tests); `name` names the scene and the text in messages.
  SceneLoadResult LoadSceneFromJson(std::string_view name, std::string_view jsonText,
                                    LoadSceneMode mode = LoadSceneMode::Single);

  // Loads over the coming frames, in the world's BeginFrame phase: the frame after the call
  // reads and checks the file, the following frames create objectsPerFrame() object entries
  // each (held inactive, not woken), and the frame that creates the last ones sets the
  // references, switches scenes, runs Awake/OnEnable for all and completes the operation.
  // Loads queued together run one after another. An unknown name completes the operation at
  // once with the error.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                 LoadSceneMode mode = LoadSceneMode::Single);
  bool isLoading() const { return !_queue.empty(); }

  size_t objectsPerFrame() const { return _objectsPerFrame; }
  void SetObjectsPerFrame(size_t count) { _objectsPerFrame = count == 0 ? 1 : count; }

  SceneInfo* GetActiveScene();
  // The first loaded scene with that name.
  SceneInfo* GetSceneByName(std::string_view name);
  bool SetActiveScene(std::string_view name);
  // Destroys the scene's objects (at the end of the frame) and forgets it. False if no such scene.
  bool UnloadScene(std::string_view name);
  bool UnloadScene(int handle);

 private:
  struct Pending;

  void Advance();
  bool Fail(Pending& p, std::string error);
  SceneLoadResult LoadDocument(std::string_view name, const std::string& path, const std::string& file,
                               std::string_view text, bool fromFile, LoadSceneMode mode);
  void Activate(int scene, LoadSceneMode mode);
  bool FindSceneFile(std::string_view name, std::string& path, std::string& file, std::string& error) const;

  World& _world;
  int _system = 0;
  size_t _objectsPerFrame = kDefaultObjectsPerFrame;
  std::deque<std::unique_ptr<Pending>> _queue;
};

}  // namespace engine
