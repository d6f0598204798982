#pragma once

namespace engine {

// Registers the engine's own types with the TypeRegistry (Transform, ...) and the types of the
// engine modules. Call once at start-up, before loading scenes; calling it again is harmless.
void RegisterEngineTypes();

}  // namespace engine
