#pragma once

namespace game {

// Registers the start-up types with the engine's type registry: the root object and its data
// container, the loading panel, the start-scene driver, the notification controller and the
// attribution manager, the shared UI widgets and the terms-of-use screen. Called from
// game::RegisterGameTypes(); calling it again is harmless.
void RegisterBootTypes();

}  // namespace game
