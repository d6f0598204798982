#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace game {

// Base of the scene singletons (GameManager, RegionManager, ...): T derives from
// SingletonComponent<T>. The first live instance registers itself when it is created (Awake);
// a later one while that instance lives destroys its own whole object. An instance whose object
// has been destroyed counts as absent, so the next one created registers in its place.
//
// A derived Awake calls SingletonComponent<T>::Awake() first and stops if IsDestroyed() is then
// true (it was a duplicate).
template <class T>
class SingletonComponent : public engine::Behaviour {
 public:
  // The registered instance, or nullptr.
  static T* Instance() { return _instance.Get(); }
  // Registers `instance` (or none) without waking it: tests that keep the object inactive.
  static void Register(T* instance) { _instance = instance; }

  void Awake() override {
    if (T* current = _instance.Get(); current && current != this) {
      if (engine::World* w = world()) w->Destroy(gameObject());
      return;
    }
    _instance = static_cast<T*>(this);
  }

 protected:
  SingletonComponent() = default;

 private:
  inline static engine::Ref<T> _instance;
};

}  // namespace game
