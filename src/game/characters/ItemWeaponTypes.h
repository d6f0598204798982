#pragma once

namespace game {

// Registers the backpack, drop and weapon types (components, data assets, enums).
void RegisterItemAndWeaponTypes();

}  // namespace game
