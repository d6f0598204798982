#pragma once

#include "engine/data/Reflection.h"

namespace engine {

// Registers NavGround, NavObstacle and NavMeshAgent (and the NavGroundKind enum) with the type
// registry. Called once from the engine's type registration.
void RegisterNavigationTypes();

}  // namespace engine
