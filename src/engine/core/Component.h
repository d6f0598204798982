#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class World;

// A part of a game object. The engine calls the virtual callbacks below; a component that
// overrides one and derives from another game class calls the base first.
//
// Lifecycle, as the engine runs it (details in docs/architecture.md):
//   Awake       once, when the object is first active in the hierarchy (at once for an
//               AddComponent on an active object; after every field is set for scenes and clones)
//   OnEnable    each time the component becomes enabled and its object active in the hierarchy
//   Start       once, before the component's first FixedUpdate/Update/LateUpdate
//   FixedUpdate, Update, LateUpdate  while enabled and active
//   OnDisable   each time that stops (deactivation, disabling, destruction)
//   OnDestroy   once, at the end of the frame in which it was destroyed, if it had awoken
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return _gameObject; }
  Transform* transform() const;
  World* world() const;

  // The registered type name (used by scenes, prefabs and dumps). Set by the reflection
  // registry; empty for types that were never registered.
  virtual const char* TypeName() const { return ""; }

  // Components that are not behaviours are always enabled.
  bool enabled() const { return _enabled; }
  // Enabled, awake and on an object active in the hierarchy: the component receives updates.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Which of FixedUpdate, Update and LateUpdate the type declares (the bits below): the world
  // calls only those. ENGINE_COMPONENT works it out from the declarations; other types get all.
  static constexpr uint8_t kFixedUpdateBit = 1, kUpdateBit = 2, kLateUpdateBit = 4, kAllFrameCallbacks = 7;
  virtual uint8_t FrameCallbacks() const { return kAllFrameCallbacks; }
  // From the types of &T::FixedUpdate, &T::Update and &T::LateUpdate: a member of Component
  // itself is the empty default.
  template <class FixedUpdateFn, class UpdateFn, class LateUpdateFn>
  static constexpr uint8_t FrameCallbacksOf() {
    using Default = void (Component::*)();
    return static_cast<uint8_t>((std::is_same_v<FixedUpdateFn, Default> ? 0 : kFixedUpdateBit) |
                                (std::is_same_v<UpdateFn, Default> ? 0 : kUpdateBit) |
                                (std::is_same_v<LateUpdateFn, Default> ? 0 : kLateUpdateBit));
  }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider* other) { (void)other; }
  virtual void OnTriggerExit(Collider* other) { (void)other; }
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationFocus(bool focused) { (void)focused; }
  virtual void OnApplicationQuit() {}

  // Engine bookkeeping, readable for tests and tools.
  bool HasAwoken() const { return _awoken; }
  bool HasStarted() const { return _started; }

 protected:
  void SetEnabledInternal(bool value);

 private:
  friend class World;
  friend class GameObject;

  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _isBehaviour = false;
  bool _awoken = false;
  bool _started = false;
  bool _enabledInWorld = false;  // OnEnable was called and OnDisable not yet
  bool _destroyQueued = false;
  bool _startQueued = false;

 protected:
  void MarkAsBehaviour() { _isBehaviour = true; }
};

}  // namespace engine
