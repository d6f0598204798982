#pragma once

#include "engine/data/CloneMap.h"

namespace engine {

class World;
class GameObject;
class Transform;

// Copies an object tree. The building block of Instantiate, prefabs and scene loading.
class ObjectCloner {
 public:
  // Copies `original` and its subtree into `world`, under `parent` (a root of the world's active
  // scene when null): names, tags, layers, active flags, local transforms, enabled flags and
  // every registered component with all its reflected fields. References that point into the
  // subtree are remapped to the copies; others stay as they are. `map` receives original -> copy
  // for every object, Transform and component. Components of unregistered types are left out
  // (with a warning for each such type); destroyed objects and components too.
  //
  // Call it inside a batch of `world` (World::BeginBatch/EndBatch), so Awake and OnEnable run
  // after every field is set. An exception from a component's constructor or field copy removes
  // the partial copy and goes on to the caller.
  static GameObject* CloneTree(World& world, const GameObject* original, Transform* parent, CloneMap& map);
};

}  // namespace engine
