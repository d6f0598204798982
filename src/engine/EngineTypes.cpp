#include "engine/EngineTypes.h"

#include "engine/core/Transform.h"
#include "engine/data/Reflection.h"

namespace engine {

void RegisterEngineTypes() {
  // The Transform's values are the "transform" entry of an object (position, rotation, scale),
  // not fields; it is registered so that Ref<Transform> fields and prefab overrides know it.
  TypeRegistry::RegisterAs<Transform>("Transform");
}

}  // namespace engine
