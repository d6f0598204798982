#pragma once

namespace game {

// Registers the game's components, data assets and enum names with the engine's type registry
// (and, first, the engine's own types). Call once at start-up before loading scenes or tables;
// calling it again is harmless.
void RegisterGameTypes();

}  // namespace game
