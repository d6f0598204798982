/*
 * Passes layer, activity and component changes on to the owning World, and destroys the components
 * in a fixed order.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World* world, std::string name) : _name(std::move(name)), _world(world) {}

// Popping one by one destroys the newest first, an order the vector's own destruction does not
// promise.
GameObject::~GameObject() {
  // Components go before the object; the Transform (first) goes last.
  while (_components.size() > 1) _components.pop_back();
  _components.clear();
}

void GameObject::SetLayer(int value) { _world->SetLayerChecked(this, value); }

void GameObject::SetActive(bool value) { _world->SetObjectActive(this, value); }

Component* GameObject::AddComponentInstance(std::unique_ptr<Component> component) {
  return _world->AttachComponent(this, std::move(component));
}

}  // namespace engine
