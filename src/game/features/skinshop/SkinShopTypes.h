#pragma once

namespace game {

// Registers the skin shop's layer, its cells and the player's wear component.
void RegisterSkinShopTypes();

}  // namespace game
