#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine {

class TweenManager;

namespace detail {
// One address per service type: the key of its slot on a World.
template <class T>
inline constexpr char kServiceKey = 0;
}  // namespace detail

// Where engine services hook into the frame (see docs/architecture.md for the whole order).
enum class FramePhase {
  BeginFrame,       // after the clock advanced, before anything else (scene loading, input)
  FixedStep,        // inside every fixed step, after the behaviours' FixedUpdate (physics, triggers)
  AfterUpdate,      // after Update, before tasks resume (animation)
  AfterLateUpdate,  // after LateUpdate (camera rig)
  EndOfFrame,       // after deferred destruction
};

// One loaded scene: its handle, name and root objects in order.
struct SceneInfo {
  int handle = 0;
  std::string name;
  std::string path;
  std::vector<GameObject*> roots;
  bool isLoaded = true;
};

// Owns every game object and runs the frame. Game code reaches it through World::Current()
// (the engine is single-threaded; tests make their own worlds and make them current).
class World {
 public:
  static constexpr int kDontDestroyOnLoadScene = -1;

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current();
  static void SetCurrent(World* world);

  // ---- objects
  // A new object, active, in the active scene (or under parent, in the parent's scene).
  GameObject* CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
  // Marks the object and its subtree destroyed now; callbacks and memory at the end of the frame.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  void DontDestroyOnLoad(GameObject* object);
  size_t ObjectCount() const { return _objects.size(); }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return _objects; }

  // First match in the loaded scenes (load order, roots in order, depth first), then among the
  // objects kept across loads. Inactive objects only with includeInactive.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    VisitSceneObjects(includeInactive, [&](GameObject* go) {
      found = go->GetComponent<T>();
      return found != nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitSceneObjects(includeInactive, [&](GameObject* go) {
      go->GetComponents(out);
      return false;
    });
    return out;
  }
  // An active object by name or by a path from a root ("Canvas/Panel").
  GameObject* Find(std::string_view path) const;
  // Visits objects in scene order until the visitor returns true.
  void VisitSceneObjects(bool includeInactive, const std::function<bool(GameObject*)>& visit) const;

  // ---- scenes
  int CreateScene(std::string name, std::string path = {});
  SceneInfo* GetScene(int handle);
  const SceneInfo* GetScene(int handle) const;
  SceneInfo* FindScene(std::string_view name);
  std::vector<int> LoadedSceneHandles() const;
  int activeScene() const { return _activeScene; }
  void SetActiveScene(int handle);
  // Destroys every root of the scene and forgets it (objects go at the end of the frame).
  void UnloadScene(int handle);
  void MoveToScene(GameObject* root, int handle);

  // ---- building many objects at once (scene loads, clones)
  // Between BeginBatch and EndBatch no Awake/OnEnable runs; EndBatch runs them for every
  // object made meanwhile, in creation order, once all fields are set.
  void BeginBatch();
  void EndBatch();
  bool InBatch() const { return _batchDepth > 0; }
  // Hands an object made before the open batch to it: EndBatch wakes it with the rest (scenes
  // built over several frames). Only inside a batch.
  void AddToBatch(GameObject* object);

  // ---- the frame
  // Runs one whole frame of `deltaSeconds` real time (clamped to maximumDeltaTime).
  void Step(double deltaSeconds);
  TimeState& time() { return _time; }
  const TimeState& time() const { return _time; }
  TaskScheduler& tasks() { return _tasks; }
  TweenManager& tweens() { return *_tweens; }
  Random& random() { return _random; }

  TaskHandle StartTask(Task task) { return _tasks.Start(std::move(task)); }

  // ---- the screen this world is drawn to, in pixels (engine::Screen and the cameras read it).
  // Headless runs keep the reference portrait screen; the front end sets the window's size.
  static constexpr int kReferenceScreenWidth = 1080;
  static constexpr int kReferenceScreenHeight = 1920;
  int screenWidth() const { return _screenWidth; }
  int screenHeight() const { return _screenHeight; }
  // Sizes below 1 are refused with a warning (false).
  bool SetScreenSize(int width, int height);

  int AddSystem(FramePhase phase, std::function<void()> fn, int order = 0);
  void RemoveSystem(int id);

  // ---- per-world services: at most one of each type (PhysicsWorld, NavigationWorld, AudioWorld,
  // SceneManager, UiWorld, AnimationSystem, ...), found with world.Service<T>().
  // The service of type T, or nullptr.
  template <class T>
  T* Service() const {
    const void* key = &detail::kServiceKey<std::remove_cv_t<T>>;
    for (const ServiceSlot& slot : _services)
      if (slot.key == key) return static_cast<T*>(slot.service);
    return nullptr;
  }
  // Registers a service the caller owns (it must leave with RemoveService before it goes).
  // Refused (false, nothing changes) when the world already has a T.
  template <class T>
  bool AddService(T& service) {
    if (Service<T>()) return false;
    _services.push_back(ServiceSlot{&detail::kServiceKey<std::remove_cv_t<T>>, &service, nullptr});
    return true;
  }
  // Forgets the service if it is the registered T; another instance is left alone.
  template <class T>
  void RemoveService(const T& service) {
    const void* key = &detail::kServiceKey<std::remove_cv_t<T>>;
    for (size_t i = 0; i < _services.size(); ++i) {
      if (_services[i].key == key && _services[i].service == &service) {
        _services.erase(_services.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }
  // The world's T, made with T(World&) on first use and owned by the world: it goes after the
  // world's objects, with the world.
  template <class T>
  T& EnsureService() {
    if (T* existing = Service<T>()) return *existing;
    std::shared_ptr<T> made(new T(*this));
    _services.push_back(ServiceSlot{&detail::kServiceKey<std::remove_cv_t<T>>, made.get(), made});
    return *made;
  }

  // ---- application events (the front end raises them; the store flushes on pause and quit).
  // Each Send calls the active components' OnApplication... first, then the event's listeners.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();                  // once per world; later calls do nothing
  MulticastDelegate<bool> onApplicationPause;  // true when paused, false when resumed
  MulticastDelegate<bool> onApplicationFocus;
  MulticastDelegate<> onApplicationQuit;

  // ---- used by GameObject, Component and Transform
  Component* AttachComponent(GameObject* go, std::unique_ptr<Component> component);
  void SetObjectActive(GameObject* go, bool value);
  void SetComponentEnabled(Component* c, bool value);
  void Reparent(GameObject* go, Transform* newParent, bool worldPositionStays);
  int RootSiblingIndex(const GameObject* go) const;
  void SetRootSiblingIndex(GameObject* go, int index);
  void SetLayerChecked(GameObject* go, int layer);

  // How many components got each phase callback last frame (for tests and the summary line).
  size_t BehaviourCount() const { return _behaviours.size(); }

 private:
  std::vector<GameObject*>& RootsOf(int sceneHandle);
  void DetachFromParentOrScene(GameObject* go);
  void RefreshActive(GameObject* go);
  void CollectActiveChanges(GameObject* go, bool parentActive, std::vector<GameObject*>& changed);
  void ActivateComponents(GameObject* go);
  void DeactivateComponents(GameObject* go);
  void AwakeAndEnable(Component* c);
  void EnableOne(Component* c);
  void DisableOne(Component* c);
  void SetSceneRecursive(GameObject* go, int handle);
  void MarkSubtreeDestroyed(GameObject* go);
  void RunStartPass();
  void RunFixedSteps();
  void RunSystems(FramePhase phase);
  void ProcessDestroyQueues();
  void CompactLists();
  void DeleteSubtree(GameObject* go);
  void DestroyAllNow();
  template <class F>
  void Guard(Component* c, const char* what, F&& f);

  struct ServiceSlot {
    const void* key;
    void* service;
    std::shared_ptr<void> owned;  // set for services made by EnsureService
  };

  struct SystemEntry {
    int id;
    FramePhase phase;
    int order;
    std::function<void()> fn;
  };

  TimeState _time;
  TaskScheduler _tasks;
  std::unique_ptr<TweenManager> _tweens;
  Random _random;
  int _screenWidth = kReferenceScreenWidth;
  int _screenHeight = kReferenceScreenHeight;

  std::vector<std::unique_ptr<GameObject>> _objects;
  std::vector<Component*> _behaviours;  // creation order; compacted at the end of the frame
  // The behaviours whose type declares FixedUpdate, Update, LateUpdate (Component::FrameCallbacks),
  // in the same order: the frame calls only these.
  std::vector<Component*> _fixedUpdaters, _updaters, _lateUpdaters;
  std::vector<Component*> _startQueue;
  std::vector<std::pair<GameObject*, ObjectId>> _destroyQueue;
  std::vector<std::pair<Component*, ObjectId>> _componentDestroyQueue;
  std::vector<GameObject*> _batchCreated;
  std::deque<std::vector<GameObject*>> _activeScratch;
  size_t _activeDepth = 0;
  int _batchDepth = 0;
  bool _needsCompact = false;

  std::vector<SceneInfo> _scenes;
  SceneInfo _dontDestroyScene;
  int _activeScene = 1;
  int _nextSceneHandle = 1;

  std::vector<ServiceSlot> _services;
  std::vector<SystemEntry> _systems;
  int _nextSystemId = 1;
  bool _quitting = false;
};

// Unity-style free functions on the current world.
void Destroy(GameObject* object);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject* object);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  World* w = World::Current();
  return w ? w->FindObjectOfType<T>(includeInactive) : nullptr;
}
// The service of type T of the current world, or nullptr.
template <class T>
T* CurrentService() {
  World* w = World::Current();
  return w ? w->Service<T>() : nullptr;
}

}  // namespace engine
