#pragma once

namespace app {

// Registers every type scenes may name: the engine's, the UI toolkit's, the game's, the engine demo's
// (data/scenes/Demo.json), and the front end's demo components (DemoCloseButton, DemoWander). Harmless to
// call again.
void RegisterAppTypes();

}  // namespace app
