/*
 * Owns the game objects of a world and runs their lives: creation, activation, scene membership,
 * the frame and destruction. Objects are held in one owning list, while scenes, transforms and the
 * update lists keep plain pointers to them or their components. Destroy therefore only marks and
 * queues; the callbacks run and the memory goes in ProcessDestroyQueues, late in Step, after the
 * update loops. Component callbacks go through Guard and may create, toggle or destroy objects,
 * which is why the loops around them go by index and recheck the flags before each call.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
World* gCurrentWorld = nullptr;
// Bounds the rounds in ProcessDestroyQueues and DestroyAllNow, so that OnDestroy callbacks that
// keep making or destroying objects cannot hold them forever.
constexpr int kMaxDestroyRounds = 64;
}  // namespace

World* World::Current() { return gCurrentWorld; }
void World::SetCurrent(World* world) { gCurrentWorld = world; }

// The first world becomes the current one by itself; a later one does so during its Step or
// through SetCurrent.
World::World() : _tasks(&_time), _tweens(std::make_unique<TweenManager>()) {
  _dontDestroyScene.handle = kDontDestroyOnLoadScene;
  _dontDestroyScene.name = "DontDestroyOnLoad";
  _activeScene = CreateScene("Untitled");
  if (!gCurrentWorld) gCurrentWorld = this;
}

// Objects go first, while tasks and services still exist for their OnDisable and OnDestroy
// callbacks.
World::~World() {
  World* previous = gCurrentWorld;
  gCurrentWorld = this;  // callbacks during teardown see this world
  DestroyAllNow();
  _tasks.StopAll();
  // Services the world made go last, newest first, while the world's frame systems
  // still exist.
  std::vector<std::shared_ptr<void>> owned;
  for (const ServiceSlot& slot : _services)
    if (slot.owned) owned.push_back(slot.owned);
  // This drops only the slots; the copies in the local list keep the services alive until they are
  // popped one by one from the back.
  _services.clear();
  while (!owned.empty()) owned.pop_back();
  gCurrentWorld = previous == this ? nullptr : previous;
}

template <class F>
void World::Guard(Component* c, const char* what, F&& f) {
  GuardedCall(what, c ? c->gameObject() : nullptr, std::forward<F>(f));
}

// ---------------------------------------------------------------- scenes

int World::CreateScene(std::string name, std::string path) {
  SceneInfo s;
  s.handle = _nextSceneHandle++;
  s.name = std::move(name);
  s.path = std::move(path);
  _scenes.push_back(std::move(s));
  return _scenes.back().handle;
}

// The don't-destroy scene is held outside _scenes, so it is answered here by its handle, while
// FindScene and LoadedSceneHandles do not report it.
SceneInfo* World::GetScene(int handle) {
  if (handle == kDontDestroyOnLoadScene) return &_dontDestroyScene;
  for (auto& s : _scenes)
    if (s.handle == handle) return &s;
  return nullptr;
}

const SceneInfo* World::GetScene(int handle) const { return const_cast<World*>(this)->GetScene(handle); }

SceneInfo* World::FindScene(std::string_view name) {
  for (auto& s : _scenes)
    if (s.name == name) return &s;
  return nullptr;
}

std::vector<int> World::LoadedSceneHandles() const {
  std::vector<int> out;
  for (const auto& s : _scenes) out.push_back(s.handle);
  return out;
}

// Unknown handles are ignored. The don't-destroy scene is refused because new root objects are
// placed in the active scene.
void World::SetActiveScene(int handle) {
  if (GetScene(handle) && handle != kDontDestroyOnLoadScene) _activeScene = handle;
}

// An unknown handle falls back to the active scene, and a missing active scene to a new one, so
// the caller gets a list in each case.
std::vector<GameObject*>& World::RootsOf(int sceneHandle) {
  SceneInfo* s = GetScene(sceneHandle);
  if (!s) s = GetScene(_activeScene);
  if (!s) {
    _activeScene = CreateScene("Untitled");
    s = GetScene(_activeScene);
  }
  return s->roots;
}

// The scene's entry goes at once, its objects only when the destroy queue is processed. If it was
// the active scene, the first remaining one takes over, or a new empty one when none is left.
void World::UnloadScene(int handle) {
  if (handle == kDontDestroyOnLoadScene) return;
  auto it =
      std::find_if(_scenes.begin(), _scenes.end(), [&](const SceneInfo& s) { return s.handle == handle; });
  if (it == _scenes.end()) return;
  std::vector<GameObject*> roots = it->roots;
  for (GameObject* go : roots) Destroy(go);
  // The roots stay listed until they are deleted at the end of the frame; park them in
  // no scene so the unloaded scene can go now.
  for (GameObject* go : roots) go->_scene = 0;
  _scenes.erase(it);
  if (_activeScene == handle)
    _activeScene = _scenes.empty() ? CreateScene("Untitled") : _scenes.front().handle;
}

void World::SetSceneRecursive(GameObject* go, int handle) {
  go->_scene = handle;
  for (Transform* c : go->_transform->children()) SetSceneRecursive(c->gameObject(), handle);
}

// Only roots can be moved, since children share the scene of their root; a child or an unknown
// handle is ignored.
void World::MoveToScene(GameObject* root, int handle) {
  if (!root || root->_transform->parent() || !GetScene(handle)) return;
  if (root->_scene == handle) return;
  // Must come before the scene handle changes, because the old root list is looked up through it.
  DetachFromParentOrScene(root);
  SetSceneRecursive(root, handle);
  RootsOf(handle).push_back(root);
}

// Moves the whole tree: called on a child, it takes the root and all that hangs below it along.
void World::DontDestroyOnLoad(GameObject* object) {
  if (!object || object->IsDestroyed()) return;
  GameObject* root = object->_transform->root()->gameObject();
  MoveToScene(root, kDontDestroyOnLoadScene);
}

// 0 means the first root, but also that the object is in no root list.
int World::RootSiblingIndex(const GameObject* go) const {
  const SceneInfo* s = GetScene(go->_scene);
  if (!s) return 0;
  auto it = std::find(s->roots.begin(), s->roots.end(), go);
  return it == s->roots.end() ? 0 : static_cast<int>(it - s->roots.begin());
}

void World::SetRootSiblingIndex(GameObject* go, int index) {
  SceneInfo* s = GetScene(go->_scene);
  if (!s) return;
  auto it = std::find(s->roots.begin(), s->roots.end(), go);
  if (it == s->roots.end()) return;
  s->roots.erase(it);
  // As in Transform::SetSiblingIndex, the index counts among the roots that remain after the
  // removal.
  index = std::clamp(index, 0, static_cast<int>(s->roots.size()));
  s->roots.insert(s->roots.begin() + index, go);
}

// Walks depth first, parents before children, until visit returns true. A destroyed object hides
// its whole subtree, and so does an inactive one unless includeInactive is set. The lists are
// iterated directly, so visit must not create, move or re-parent objects.
void World::VisitSceneObjects(bool includeInactive, const std::function<bool(GameObject*)>& visit) const {
  std::function<bool(GameObject*)> walk = [&](GameObject* go) -> bool {
    if (go->IsDestroyed()) return false;
    if (!includeInactive && !go->_activeInHierarchy) return false;
    if (visit(go)) return true;
    for (Transform* c : go->_transform->children())
      if (walk(c->gameObject())) return true;
    return false;
  };
  for (const auto& s : _scenes)
    for (GameObject* go : s.roots)
      if (walk(go)) return;
  for (GameObject* go : _dontDestroyScene.roots)
    if (walk(go)) return;
}

// The first part of the path names an active root and the rest is resolved below it. If the rest
// is not found, the next root with the same name is tried.
GameObject* World::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  GameObject* found = nullptr;
  auto consider = [&](GameObject* go) {
    if (found || go->IsDestroyed() || !go->_activeInHierarchy || go->_name != head) return;
    if (slash == std::string_view::npos) {
      found = go;
      return;
    }
    Transform* t = go->_transform->Find(path.substr(slash + 1));
    // Transform::Find also matches inactive objects, so the result is checked here.
    if (t && t->gameObject()->_activeInHierarchy) found = t->gameObject();
  };
  for (const auto& s : _scenes)
    for (GameObject* go : s.roots) consider(go);
  for (GameObject* go : _dontDestroyScene.roots) consider(go);
  return found;
}

// ---------------------------------------------------------------- objects and components

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
  GameObject* go = owned.get();
  // The position in _objects, which lets DeleteSubtree remove the object without a search.
  go->_worldIndex = _objects.size();
  _objects.push_back(std::move(owned));
  auto transform = std::make_unique<Transform>();
  Transform* t = transform.get();
  t->_gameObject = go;
  // Marked awake from the start, so AwakeAndEnable does not call Awake on the transform.
  t->_awoken = true;
  go->_transform = t;
  go->_components.push_back(std::move(transform));
  // The new object takes over its parent's scene and active state. With a null or destroyed parent
  // it becomes a root of the active scene.
  if (parent && !parent->IsDestroyed()) {
    go->_scene = parent->gameObject()->_scene;
    t->_parent = parent;
    parent->_children.push_back(t);
    go->_activeInHierarchy = parent->gameObject()->_activeInHierarchy;
  } else {
    go->_scene = GetScene(_activeScene) ? _activeScene : (_activeScene = CreateScene("Untitled"));
    RootsOf(go->_scene).push_back(go);
  }
  // Components added during a batch are not woken on the spot; EndBatch finds them through this
  // list.
  if (_batchDepth > 0) _batchCreated.push_back(go);
  return go;
}

// Takes ownership. When the attachment is refused, null is returned and the component is deleted
// with its unique_ptr.
Component* World::AttachComponent(GameObject* go, std::unique_ptr<Component> component) {
  if (!go || !component) return nullptr;
  if (go->IsDestroyed()) {
    Log::Error("AddComponent on a destroyed object: " + go->_name);
    return nullptr;
  }
  Component* c = component.get();
  c->_gameObject = go;
  go->_components.push_back(std::move(component));
  if (c->_isBehaviour) {
    _behaviours.push_back(c);
    // Asked once, here: a component enters just the update lists whose bits it reports, so the
    // loops in Step skip the others without a call.
    const uint8_t callbacks = c->FrameCallbacks();
    if (callbacks & Component::kFixedUpdateBit) _fixedUpdaters.push_back(c);
    if (callbacks & Component::kUpdateBit) _updaters.push_back(c);
    if (callbacks & Component::kLateUpdateBit) _lateUpdaters.push_back(c);
  }
  // In a batch or on an inactive object Awake is put off until EndBatch or the object's
  // activation.
  if (_batchDepth == 0 && go->_activeInHierarchy) AwakeAndEnable(c);
  return c;
}

void World::AwakeAndEnable(Component* c) {
  if (c->_destroyQueued) return;
  if (!c->_awoken) {
    // Set before the call, so that an Awake that toggles its own object does not run a second
    // time.
    c->_awoken = true;
    Guard(c, "Awake", [&] { c->Awake(); });
  }
  // Tested after Awake, which may have disabled the component, deactivated the object or destroyed
  // either.
  if (c->_enabled && c->_gameObject->_activeInHierarchy && !c->_destroyQueued) EnableOne(c);
}

// The _enabledInWorld flag pairs the callbacks: OnEnable and OnDisable run only on a real change,
// so calling this or DisableOne twice has no effect.
void World::EnableOne(Component* c) {
  if (c->_enabledInWorld) return;
  c->_enabledInWorld = true;
  // A component enabled, disabled and enabled again before its Start still has a single queue
  // entry.
  if (c->_isBehaviour && !c->_started && !c->_startQueued) {
    c->_startQueued = true;
    _startQueue.push_back(c);
  }
  Guard(c, "OnEnable", [&] { c->OnEnable(); });
}

void World::DisableOne(Component* c) {
  if (!c->_enabledInWorld) return;
  c->_enabledInWorld = false;
  Guard(c, "OnDisable", [&] { c->OnDisable(); });
}

// In a batch or before Awake just the flag is stored; AwakeAndEnable reads it when the component
// wakes.
void World::SetComponentEnabled(Component* c, bool value) {
  if (c->_enabled == value) return;
  c->_enabled = value;
  if (_batchDepth > 0 || !c->_awoken || c->_destroyQueued) return;
  if (!c->_gameObject->_activeInHierarchy) return;
  if (value)
    EnableOne(c);
  else
    DisableOne(c);
}

void World::SetLayerChecked(GameObject* go, int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("Layer out of range 0..31: " + std::to_string(layer) + " on " + go->_name);
    return;
  }
  go->_layer = layer;
}

void World::SetObjectActive(GameObject* go, bool value) {
  if (go->IsDestroyed() || go->_activeSelf == value) return;
  go->_activeSelf = value;
  RefreshActive(go);
}

void World::CollectActiveChanges(GameObject* go, bool parentActive, std::vector<GameObject*>& changed) {
  bool now = go->_activeSelf && parentActive;
  // An object whose effective state stays the same cannot change anything below it, so the walk
  // ends here. A child switched off by itself thus keeps its subtree out when the parent is turned
  // on.
  if (now == go->_activeInHierarchy) return;
  go->_activeInHierarchy = now;
  changed.push_back(go);
  for (Transform* c : go->_transform->children()) CollectActiveChanges(c->gameObject(), now, changed);
}

// Works in two passes: all flags of the subtree are updated first, then the callbacks run, parents
// before children. A callback therefore sees the final active state of the whole subtree.
void World::RefreshActive(GameObject* go) {
  Transform* p = go->_transform->parent();
  bool parentActive = p ? p->gameObject()->_activeInHierarchy : true;
  // Scratch lists are reused so that toggling objects allocates nothing once warm; callbacks may
  // toggle objects again, so each nesting level has its own list (a deque keeps them in place).
  if (_activeScratch.size() <= _activeDepth) _activeScratch.emplace_back();
  std::vector<GameObject*>& changed = _activeScratch[_activeDepth];
  changed.clear();
  CollectActiveChanges(go, parentActive, changed);
  // In a batch only the flags change here and no callback runs.
  if (_batchDepth > 0) return;
  ++_activeDepth;
  for (size_t i = 0; i < changed.size(); ++i) {
    GameObject* obj = changed[i];
    if (obj->IsDestroyed()) continue;
    // Goes by the present flag and not the collected change, since an earlier callback may have
    // toggled the object again.
    if (obj->_activeInHierarchy)
      ActivateComponents(obj);
    else
      DeactivateComponents(obj);
  }
  --_activeDepth;
}

void World::ActivateComponents(GameObject* go) {
  // Index loop: callbacks may add components.
  for (size_t i = 0; i < go->_components.size(); ++i) {
    if (!go->_activeInHierarchy) return;  // a callback deactivated it again
    AwakeAndEnable(go->_components[i].get());
  }
}

void World::DeactivateComponents(GameObject* go) {
  // Tasks bound to the object stop before the OnDisable calls. The counter spares the search when
  // there are none.
  if (go->_boundTasks > 0) _tasks.StopBoundTo(go->GetInstanceId());
  for (size_t i = 0; i < go->_components.size(); ++i) {
    if (go->_activeInHierarchy) return;  // a callback activated it again
    Component* c = go->_components[i].get();
    if (!c->_destroyQueued) DisableOne(c);
  }
}

// Leaves the object in no list, with its _scene unchanged and nothing marked dirty. The caller
// must then insert it elsewhere or delete it.
void World::DetachFromParentOrScene(GameObject* go) {
  Transform* t = go->_transform;
  if (t->_parent) {
    auto& sib = t->_parent->_children;
    sib.erase(std::remove(sib.begin(), sib.end(), t), sib.end());
    t->_parent = nullptr;
  } else if (SceneInfo* s = GetScene(go->_scene)) {
    s->roots.erase(std::remove(s->roots.begin(), s->roots.end(), go), s->roots.end());
  }
}

void World::Reparent(GameObject* go, Transform* newParent, bool worldPositionStays) {
  Transform* t = go->_transform;
  if (newParent && (newParent->IsDestroyed() || newParent->IsChildOf(t))) return;
  // Read before detaching, because these values are computed through the old parents.
  glm::vec3 worldPos = t->position();
  glm::quat worldRot = t->rotation();
  glm::vec3 worldScale = t->lossyScale();
  int scene = go->_scene;
  DetachFromParentOrScene(go);
  if (newParent) {
    t->_parent = newParent;
    newParent->_children.push_back(t);
    SetSceneRecursive(go, newParent->gameObject()->_scene);
  } else {
    // An object that becomes a root stays in its scene, or goes to the active one if that scene
    // has been unloaded.
    SetSceneRecursive(go, GetScene(scene) ? scene : _activeScene);
    RootsOf(go->_scene).push_back(go);
  }
  // The parent has changed without any local setter being called, so the cached matrices and
  // stamps of the subtree must be renewed by hand.
  t->MarkDirty();
  if (worldPositionStays) {
    t->SetRotation(worldRot);
    t->SetPosition(worldPos);
    glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
    glm::vec3 s = worldScale;
    // World scale 2 under a parent scale of 4 gives local 0.5. Where the parent's scale is 0 no
    // division is possible and the world value is stored as it is.
    for (int i = 0; i < 3; ++i)
      s[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : worldScale[i];
    t->SetLocalScale(s);
  }
  // The new parent may differ in active state. Done last, so that callbacks see the final pose and
  // scene.
  RefreshActive(go);
}

// ---------------------------------------------------------------- destruction

void World::MarkSubtreeDestroyed(GameObject* go) {
  // Runs at the Destroy call itself: tasks stop and handles to the whole subtree read as null at
  // once, while OnDisable and OnDestroy wait for the queue.
  if (go->_boundTasks > 0) _tasks.StopBoundTo(go->GetInstanceId());
  go->MarkDestroyed();
  for (auto& c : go->_components) {
    if (!c->_destroyQueued) _tasks.StopStartedBy(c->GetInstanceId());
    c->_destroyQueued = true;
    c->MarkDestroyed();
  }
  for (Transform* child : go->_transform->children()) MarkSubtreeDestroyed(child->gameObject());
}

void World::Destroy(GameObject* object) {
  if (!object || object->IsDestroyed()) return;
  MarkSubtreeDestroyed(object);
  // Just the top object is queued; the subtree follows it. The check above keeps an object from
  // being queued twice.
  _destroyQueue.emplace_back(object, object->GetInstanceId());
  _needsCompact = true;
}

void World::Destroy(Component* component) {
  if (!component || component->_destroyQueued) return;
  // Code throughout the world uses an object's _transform without a null check, so it has to live
  // as long as the object.
  if (dynamic_cast<Transform*>(component)) {
    Log::Error("A Transform cannot be destroyed; destroy its game object instead");
    return;
  }
  _tasks.StopStartedBy(component->GetInstanceId());
  component->_destroyQueued = true;
  component->MarkDestroyed();
  _componentDestroyQueue.emplace_back(component, component->GetInstanceId());
  _needsCompact = true;
}

// Drops pointers to components queued for destruction. It must run before their memory goes and
// outside the loops over these lists; the flag saves the scan when nothing was destroyed.
void World::CompactLists() {
  if (!_needsCompact) return;
  _needsCompact = false;
  auto dead = [](Component* c) { return c->_destroyQueued; };
  for (std::vector<Component*>* list : {&_behaviours, &_fixedUpdaters, &_updaters, &_lateUpdaters})
    list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
  _startQueue.erase(std::remove_if(_startQueue.begin(), _startQueue.end(), dead), _startQueue.end());
}

void World::DeleteSubtree(GameObject* go) {
  // Children first, then the object itself, each removed from the owning list by swap.
  while (!go->_transform->_children.empty()) {
    // Each child is an entry of its own in _objects, so deleting the parent alone would leave it
    // behind.
    Transform* child = go->_transform->_children.back();
    go->_transform->_children.pop_back();
    child->_parent = nullptr;
    DeleteSubtree(child->gameObject());
  }
  size_t index = go->_worldIndex;
  if (index < _objects.size() && _objects[index].get() == go) {
    // The last object fills the gap and learns its new index: of five objects, deleting index 1
    // moves the one at 4 to 1. The order of _objects is therefore not kept.
    if (index != _objects.size() - 1) {
      std::swap(_objects[index], _objects.back());
      _objects[index]->_worldIndex = index;
    }
    _objects.pop_back();  // deletes go and its components
  }
}

// Each round runs the callbacks for all that is queued, clears the update lists and only then
// frees memory. Objects destroyed by those callbacks form the next round.
void World::ProcessDestroyQueues() {
  for (int round = 0; round < kMaxDestroyRounds; ++round) {
    if (_destroyQueue.empty() && _componentDestroyQueue.empty()) return;
    // Taken out of the members, so a Destroy call from a callback fills a new queue and does not
    // alter the one being walked.
    auto objects = std::move(_destroyQueue);
    auto components = std::move(_componentDestroyQueue);
    _destroyQueue.clear();
    _componentDestroyQueue.clear();

    // Callbacks first, while everything is still in memory.
    std::vector<Component*> removeComponents;
    for (auto& entry : components) {
      Component* c = entry.first;
      GameObject* go = c->_gameObject;
      if (go->IsDestroyed()) continue;  // goes with its object
      DisableOne(c);
      // A component that never woke gets no OnDestroy either.
      if (c->_awoken) Guard(c, "OnDestroy", [&] { c->OnDestroy(); });
      removeComponents.push_back(c);
    }
    std::vector<GameObject*> roots;
    for (auto& entry : objects) roots.push_back(entry.first);
    // All queued subtrees are disabled before the first OnDestroy, so no component in them is
    // still enabled when another one's OnDestroy runs.
    std::function<void(GameObject*)> disableAll = [&](GameObject* go) {
      for (auto& c : go->_components) DisableOne(c.get());
      for (Transform* t : go->_transform->children()) disableAll(t->gameObject());
    };
    std::function<void(GameObject*)> destroyAll = [&](GameObject* go) {
      for (auto& c : go->_components)
        if (c->_awoken) Guard(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
      for (Transform* t : go->_transform->children()) destroyAll(t->gameObject());
    };
    // A queued object may sit inside another queued subtree; handle only the outermost.
    auto insideQueued = [&](GameObject* go) {
      // Otherwise the inner object would get OnDestroy twice and would be reached again through a
      // dangling pointer after its ancestor was deleted.
      for (Transform* p = go->_transform->parent(); p; p = p->parent())
        for (GameObject* r : roots)
          if (r == p->gameObject()) return true;
      return false;
    };
    std::vector<GameObject*> outer;
    for (GameObject* go : roots)
      if (!insideQueued(go)) outer.push_back(go);
    for (GameObject* go : outer) disableAll(go);
    for (GameObject* go : outer) destroyAll(go);

    // Forces the scan, as the components below are about to be freed and must not stay in the
    // update lists.
    _needsCompact = true;
    CompactLists();
    for (Component* c : removeComponents) {
      auto& list = c->_gameObject->_components;
      list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }),
                 list.end());
    }
    for (GameObject* go : outer) {
      // DeleteSubtree unlinks children but not its top object, so the parent's or scene's list
      // must let go of that first.
      DetachFromParentOrScene(go);
      DeleteSubtree(go);
    }
  }
  Log::Error("Destruction did not settle: objects keep destroying others in OnDestroy");
}

// Repeats because OnDestroy callbacks may create new objects.
void World::DestroyAllNow() {
  for (int round = 0; round < kMaxDestroyRounds && !_objects.empty(); ++round) {
    std::vector<GameObject*> roots;
    for (auto& s : _scenes) roots.insert(roots.end(), s.roots.begin(), s.roots.end());
    roots.insert(roots.end(), _dontDestroyScene.roots.begin(), _dontDestroyScene.roots.end());
    // Picks up roots that are in no scene list, such as those parked by UnloadScene. Destroy
    // ignores the ones already marked, which are still in the queue.
    for (auto& o : _objects)
      if (!o->_transform->parent() && std::find(roots.begin(), roots.end(), o.get()) == roots.end())
        roots.push_back(o.get());
    for (GameObject* go : roots) Destroy(go);
    ProcessDestroyQueues();
  }
  _behaviours.clear();
  _fixedUpdaters.clear();
  _updaters.clear();
  _lateUpdaters.clear();
  _startQueue.clear();
}

// ---------------------------------------------------------------- batches

void World::BeginBatch() { ++_batchDepth; }

// For objects made outside the batch; CreateGameObject lists those made within it.
void World::AddToBatch(GameObject* object) {
  if (_batchDepth > 0 && object && !object->IsDestroyed()) _batchCreated.push_back(object);
}

// Only the end of the outermost batch wakes the objects. The depth is then 0, so whatever an Awake
// creates is woken at once. An unmatched call does nothing.
void World::EndBatch() {
  if (_batchDepth == 0) return;
  if (--_batchDepth > 0) return;
  auto created = std::move(_batchCreated);
  _batchCreated.clear();
  // Ids, not pointers: an Awake may destroy objects made in the same batch.
  std::vector<ObjectId> ids;
  ids.reserve(created.size());
  for (GameObject* go : created) ids.push_back(go->GetInstanceId());
  for (ObjectId id : ids) {
    // Null for an object destroyed by an earlier Awake. The cast holds because the ids were all
    // taken from game objects.
    auto* go = static_cast<GameObject*>(ObjectRegistry::Resolve(id));
    if (go && go->_activeInHierarchy) ActivateComponents(go);
  }
}

// ---------------------------------------------------------------- the frame

int World::AddSystem(FramePhase phase, std::function<void()> fn, int order) {
  SystemEntry e{_nextSystemId++, phase, order, std::move(fn)};
  auto pos =
      std::upper_bound(_systems.begin(), _systems.end(), e, [](const SystemEntry& a, const SystemEntry& b) {
        // upper_bound inserts after equal entries, so systems of the same phase and order run in
        // the order they were added.
        return a.phase < b.phase || (a.phase == b.phase && a.order < b.order);
      });
  _systems.insert(pos, std::move(e));
  return _systems.empty() ? 0 : _nextSystemId - 1;
}

void World::RemoveSystem(int id) {
  _systems.erase(
      std::remove_if(_systems.begin(), _systems.end(), [&](const SystemEntry& e) { return e.id == id; }),
      _systems.end());
}

// A system removed by another one of the same phase still runs in this pass, and one added runs
// from the next pass on.
void World::RunSystems(FramePhase phase) {
  // Copy: a system may add or remove systems.
  std::vector<std::function<void()>> fns;
  for (const auto& e : _systems)
    if (e.phase == phase) fns.push_back(e.fn);
  for (auto& fn : fns) GuardedCall("a frame system", fn);
}

// Runs before each update loop, which skips components not yet started, so Start comes before the
// first update. The size is read anew each turn: components enabled by a Start are started in the
// same pass.
void World::RunStartPass() {
  for (size_t i = 0; i < _startQueue.size(); ++i) {
    Component* c = _startQueue[i];
    if (c->_destroyQueued || c->_started) {
      c->_startQueued = false;
      continue;
    }
    if (!c->_enabledInWorld) {
      // Disabled again before its first frame; OnEnable queues it anew.
      c->_startQueued = false;
      continue;
    }
    c->_started = true;
    c->_startQueued = false;
    Guard(c, "Start", [&] { c->Start(); });
  }
  // The loop only clears the flag and the entries are erased here, because Start may append to the
  // queue while it is walked.
  _startQueue.erase(
      std::remove_if(_startQueue.begin(), _startQueue.end(), [](Component* c) { return !c->_startQueued; }),
      _startQueue.end());
}

// Turns the frame's scaled time into whole fixed steps and carries the rest over. With steps of
// 0.02, a frame of 0.05 runs two and leaves 0.01; the next such frame has 0.06 and runs three.
void World::RunFixedSteps() {
  constexpr double kEps = 1e-9;
  _time.fixedAccumulator += _time.deltaTime;
  double frameTime = _time.time;
  double frameDelta = _time.deltaTime;
  // The tolerance lets a sum that rounding left just short of a step count as full. A
  // fixedDeltaTime of 0 runs no steps, as it would never use up the accumulator.
  while (_time.fixedDeltaTime > 0.0 && _time.fixedAccumulator + kEps >= _time.fixedDeltaTime) {
    _time.fixedAccumulator -= _time.fixedDeltaTime;
    _time.fixedTime += _time.fixedDeltaTime;
    _time.inFixedStep = true;
    // Code in a fixed step reads the fixed clock through the same fields; the frame's own values
    // are put back after the loop.
    _time.time = _time.fixedTime;
    _time.deltaTime = _time.fixedDeltaTime;
    RunStartPass();
    for (size_t i = 0; i < _fixedUpdaters.size(); ++i) {
      Component* c = _fixedUpdaters[i];
      if (c->_started && c->_enabledInWorld && !c->_destroyQueued)
        Guard(c, "FixedUpdate", [&] { c->FixedUpdate(); });
    }
    RunSystems(FramePhase::FixedStep);
    _time.inFixedStep = false;
  }
  // The tolerance can leave the accumulator slightly below zero.
  if (_time.fixedAccumulator < 0.0) _time.fixedAccumulator = 0.0;
  _time.time = frameTime;
  _time.deltaTime = frameDelta;
}

// Runs one frame: clocks, BeginFrame systems, fixed steps, Update, tasks and tweens, LateUpdate,
// destruction, EndOfFrame systems. The world is the current one throughout.
void World::Step(double deltaSeconds) {
  World* previous = gCurrentWorld;
  gCurrentWorld = this;
  if (deltaSeconds < 0.0) deltaSeconds = 0.0;
  // With the default maximum of 1/3, a 2 second hitch counts as 0.333 s, also in unscaledTime. At
  // timeScale 0.5 deltaTime is then 0.167. A negative scale counts as 0.
  double unscaled = std::min(deltaSeconds, _time.maximumDeltaTime);
  double scale = std::max(0.0, _time.timeScale);
  _time.frameCount += 1;
  _time.unscaledDeltaTime = unscaled;
  _time.unscaledTime += unscaled;
  _time.deltaTime = unscaled * scale;
  _time.time += _time.deltaTime;

  RunSystems(FramePhase::BeginFrame);
  RunStartPass();
  RunFixedSteps();

  RunStartPass();
  for (size_t i = 0; i < _updaters.size(); ++i) {
    Component* c = _updaters[i];
    if (c->_started && c->_enabledInWorld && !c->_destroyQueued) Guard(c, "Update", [&] { c->Update(); });
  }
  RunSystems(FramePhase::AfterUpdate);
  // Tasks and tweens run between Update and LateUpdate, so LateUpdate sees the values they set in
  // this frame.
  _tasks.ResumeReady();
  _tweens->Update(_time.deltaTime, _time.unscaledDeltaTime);

  RunStartPass();
  for (size_t i = 0; i < _lateUpdaters.size(); ++i) {
    Component* c = _lateUpdaters[i];
    if (c->_started && c->_enabledInWorld && !c->_destroyQueued)
      Guard(c, "LateUpdate", [&] { c->LateUpdate(); });
  }
  RunSystems(FramePhase::AfterLateUpdate);

  // Memory is freed here because no component list is being walked any more. EndOfFrame systems
  // therefore run after the queued objects are gone.
  ProcessDestroyQueues();
  CompactLists();
  RunSystems(FramePhase::EndOfFrame);
  // If no world was current before, this one stays so after the frame.
  gCurrentWorld = previous ? previous : this;
}

// ---------------------------------------------------------------- screen

bool World::SetScreenSize(int width, int height) {
  if (width < 1 || height < 1) {
    Log::Warning("Screen size refused: " + std::to_string(width) + "x" + std::to_string(height));
    return false;
  }
  _screenWidth = width;
  _screenHeight = height;
  return true;
}

// ---------------------------------------------------------------- application events

void World::SendApplicationPause(bool paused) {
  // Reaches awake behaviours on active objects even when they are disabled, since _enabled is not
  // tested. The event's listeners are called after the components.
  for (size_t i = 0; i < _behaviours.size(); ++i) {
    Component* c = _behaviours[i];
    if (c->_awoken && !c->_destroyQueued && c->_gameObject->_activeInHierarchy)
      Guard(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
  }
  onApplicationPause.Invoke(paused);
}

void World::SendApplicationFocus(bool focused) {
  for (size_t i = 0; i < _behaviours.size(); ++i) {
    Component* c = _behaviours[i];
    if (c->_awoken && !c->_destroyQueued && c->_gameObject->_activeInHierarchy)
      Guard(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
  }
  onApplicationFocus.Invoke(focused);
}

void World::SendApplicationQuit() {
  if (_quitting) return;
  // Set before the callbacks, so that a quit requested from within one of them returns at once.
  _quitting = true;
  for (size_t i = 0; i < _behaviours.size(); ++i) {
    Component* c = _behaviours[i];
    if (c->_awoken && !c->_destroyQueued && c->_gameObject->_activeInHierarchy)
      Guard(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
  }
  onApplicationQuit.Invoke();
}

// ---------------------------------------------------------------- free functions

void Destroy(GameObject* object) {
  // Uses the object's own world and not the current one. An object without a world is ignored.
  if (object && object->world()) object->world()->Destroy(object);
}

void Destroy(Component* component) {
  if (component && component->gameObject() && component->gameObject()->world())
    component->gameObject()->world()->Destroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
  if (object && object->world()) object->world()->DontDestroyOnLoad(object);
}

}  // namespace engine
