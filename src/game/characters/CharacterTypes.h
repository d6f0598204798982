#pragma once

namespace game {

// Registers the character layer and the scene driver: health, characters, movement, the joystick,
// the camera zoom, health bars, the gameplay driver.
void RegisterCharacterTypes();

}  // namespace game
