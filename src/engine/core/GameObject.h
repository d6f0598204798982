#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

// A node of the scene: a name, a tag, a layer, an active flag, a Transform (always the first
// component) and further components in the order they were added. Game objects are made and
// destroyed through the World (World::CreateGameObject, engine::Destroy, Instantiate).
class GameObject final : public Object {
 public:
  ~GameObject() override;

  const std::string& name() const { return _name; }
  void SetName(std::string value) { _name = std::move(value); }
  const std::string& tag() const { return _tag; }
  void SetTag(std::string value) { _tag = std::move(value); }
  bool CompareTag(const std::string& value) const { return _tag == value; }
  int layer() const { return _layer; }
  // Layers are 0..31; other values are refused with an error.
  void SetLayer(int value);

  Transform* transform() const { return _transform; }
  World* world() const { return _world; }
  int sceneHandle() const { return _scene; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool value);

  // Adds a component of type T. On an object active in the hierarchy, Awake and OnEnable run
  // before this returns (unless the world is building a scene or a clone).
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    static_assert(!std::is_same_v<T, Transform>, "every game object already has a Transform");
    return static_cast<T*>(AddComponentInstance(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AddComponentInstance(std::unique_ptr<Component> component);

  // Lookups skip components that were destroyed earlier in the frame.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : _components) {
      if (c->_destroyQueued) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : _components) {
      if (c->_destroyQueued) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
  }
  // Depth first, this object first. Inactive objects are skipped unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : _transform->children()) {
      if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return;
    GetComponents(out);
    for (Transform* child : _transform->children())
      child->gameObject()->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  // This object first, then its parents.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = _transform; t; t = t->parent()) {
      const GameObject* go = t->gameObject();
      if (!includeInactive && !go->_activeInHierarchy) continue;
      if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

 private:
  friend class World;
  friend class Component;
  friend class TaskScheduler;
  GameObject(World* world, std::string name);

  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  World* _world = nullptr;
  int _scene = 0;
  size_t _worldIndex = 0;  // position in the world's owning list
  int _boundTasks = 0;     // tasks bound to this object (only a hint for cancellation)
  Transform* _transform = nullptr;
  std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* Component::GetComponent() const {
  return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}

}  // namespace engine
