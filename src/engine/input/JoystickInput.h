#pragma once

#include <cmath>

namespace engine {

// A virtual joystick's value: the direction and strength the player asks for, x right and y up
// (forward), each -1..1 and together inside the unit disc. (0, 0) is "no input". The HUD's
// on-screen joystick gives (drag offset / its radius); keys and a gamepad stick give the same
// values through InputState.
struct JoystickInput {
  float x = 0.0f;
  float y = 0.0f;

  float magnitude() const { return std::sqrt(x * x + y * y); }
  bool isActive() const { return x != 0.0f || y != 0.0f; }

  friend bool operator==(const JoystickInput& a, const JoystickInput& b) { return a.x == b.x && a.y == b.y; }
  friend bool operator!=(const JoystickInput& a, const JoystickInput& b) { return !(a == b); }
};

}  // namespace engine
