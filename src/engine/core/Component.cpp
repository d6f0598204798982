/*
 * Reaches the transform and world through the owning object, giving null without one, and switches
 * the component on or off.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }

World* Component::world() const { return _gameObject ? _gameObject->world() : nullptr; }

bool Component::isActiveAndEnabled() const { return _enabledInWorld && !_destroyQueued; }

// Without a world only the flag is stored.
void Component::SetEnabledInternal(bool value) {
  if (_gameObject && _gameObject->world())
    _gameObject->world()->SetComponentEnabled(this, value);
  else
    _enabled = value;
}

}  // namespace engine
