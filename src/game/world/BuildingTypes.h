#pragma once

namespace game {

// Registers the region's building components (idempotent).
void RegisterBuildingTypes();

}  // namespace game
