#pragma once

#include <array>
#include <cstddef>

#include "engine/input/JoystickInput.h"

namespace engine {

// The keys the game reads. The front end maps its keyboard onto these (both W and the up arrow
// exist so that holding one and releasing the other keeps the direction).
enum class InputKey { W, A, S, D, Up, Down, Left, Right, Space, Enter, Escape, Count };

// What the player's hands are doing now, written by the front end and read by the game; no window
// or GL knowledge. The front end reports key presses and releases and the gamepad's left stick;
// joystick() turns them into the value an on-screen joystick drag would give:
//   keys      W/Up = +y, S/Down = -y, D/Right = +x, A/Left = -x; opposite keys cancel; a diagonal
//             is scaled to length 1 (0.7071, 0.7071)
//   gamepad   the stick with a radial dead zone (kStickDeadZone): inside it 0, outside it the
//             length rescaled so that it runs 0..1 from the dead zone's edge to the rim; kept in
//             the unit disc. Its y is up (a front end whose stick y points down flips it).
// Keys win over the stick while any direction key is held.
//
// The game reads InputState::Current(): the one set with SetCurrent, else a process-wide default.
class InputState {
 public:
  static constexpr float kStickDeadZone = 0.2f;

  static InputState& Current();
  // nullptr goes back to the default. The caller keeps ownership and keeps it alive meanwhile.
  static void SetCurrent(InputState* state);

  void SetKey(InputKey key, bool down);
  bool IsKeyDown(InputKey key) const;
  // The raw left stick, each axis -1..1 (y up); NaN counts as 0.
  void SetGamepadStick(float x, float y);
  void SetGamepadConnected(bool connected);
  bool gamepadConnected() const { return _gamepadConnected; }

  // Releases every key and centres the stick (focus lost: releases would never arrive).
  void Clear();

  JoystickInput keyboardJoystick() const;
  JoystickInput gamepadJoystick() const;
  // What the player asks for now (see above).
  JoystickInput joystick() const;

 private:
  std::array<bool, static_cast<size_t>(InputKey::Count)> _keys{};
  float _stickX = 0.0f;
  float _stickY = 0.0f;
  bool _gamepadConnected = false;
};

}  // namespace engine
