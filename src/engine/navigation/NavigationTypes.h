#pragma once

// The navigation components register their authored fields with the data module's reflection
// when it is part of the build. Until engine/data/Reflection.h exists, the components only name
// themselves (TypeName) and RegisterNavigationTypes() does nothing.
#if __has_include("engine/data/Reflection.h")
#include "engine/data/Reflection.h"
#define ENGINE_NAVIGATION_REFLECTION 1
#else
#define ENGINE_NAVIGATION_REFLECTION 0
#endif

namespace engine {

// Registers NavGround, NavObstacle and NavMeshAgent (and the NavGroundKind enum) with the type
// registry. Called once from the engine's type registration.
void RegisterNavigationTypes();

}  // namespace engine
