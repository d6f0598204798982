#pragma once

namespace game {

// Registers the authored feature tables (skin shop, challenge chain) and their enums.
void RegisterFeatureTableTypes();

}  // namespace game
