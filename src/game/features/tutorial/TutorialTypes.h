#pragma once

namespace game {

// Registers the tutorial's types: the manager, the overlay, the tutorial, step and action assets.
void RegisterTutorialTypes();

}  // namespace game
