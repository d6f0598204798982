#pragma once

namespace game {

// Registers the revive, settings and pause screens, the boss warning board and ButtonOpenLayer.
void RegisterScreenTypes();

}  // namespace game
