#pragma once

namespace game {

// Layers of the player (and survivors) and of enemies (zombies, dummies).
inline constexpr int kPlayerLayer = 8;
inline constexpr int kEnemyLayer = 9;

// Registers the character layer and the scene driver: health, characters, movement, the joystick,
// the camera zoom, health bars, the gameplay driver.
void RegisterCharacterTypes();

}  // namespace game
