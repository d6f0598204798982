/*
 * Stores raw key and stick state and converts it to one joystick value on demand. The setters drop
 * unknown keys and bound the axes, so the conversions can assume finite numbers. Nothing is
 * cached, so a change shows at the next read.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

InputState* g_current = nullptr;

// Bad values map to Count, which equals the array size, so the callers' bounds check rejects them.
size_t Index(InputKey key) {
  const size_t i = static_cast<size_t>(key);
  return i < static_cast<size_t>(InputKey::Count) ? i : static_cast<size_t>(InputKey::Count);
}

float Finite(float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; }

}  // namespace

InputState& InputState::Current() {
  static InputState fallback;
  return g_current ? *g_current : fallback;
}

void InputState::SetCurrent(InputState* state) { g_current = state; }

void InputState::SetKey(InputKey key, bool down) {
  const size_t i = Index(key);
  if (i < _keys.size()) _keys[i] = down;
}

bool InputState::IsKeyDown(InputKey key) const {
  const size_t i = Index(key);
  return i < _keys.size() && _keys[i];
}

void InputState::SetGamepadStick(float x, float y) {
  _stickX = Finite(x);
  _stickY = Finite(y);
}

void InputState::SetGamepadConnected(bool connected) {
  _gamepadConnected = connected;
  // Without this a stick held at the moment of disconnection would keep steering.
  if (!connected) _stickX = _stickY = 0.0f;
}

void InputState::Clear() {
  _keys.fill(false);
  _stickX = _stickY = 0.0f;
}

JoystickInput InputState::keyboardJoystick() const {
  auto held = [this](InputKey a, InputKey b) { return IsKeyDown(a) || IsKeyDown(b); };
  float x =
      (held(InputKey::D, InputKey::Right) ? 1.0f : 0.0f) - (held(InputKey::A, InputKey::Left) ? 1.0f : 0.0f);
  float y =
      (held(InputKey::W, InputKey::Up) ? 1.0f : 0.0f) - (held(InputKey::S, InputKey::Down) ? 1.0f : 0.0f);
  if (x != 0.0f && y != 0.0f) {
    constexpr float kDiagonal = 0.70710678f;
    x *= kDiagonal;
    y *= kDiagonal;
  }
  return {x, y};
}

JoystickInput InputState::gamepadJoystick() const {
  const float length = std::sqrt(_stickX * _stickX + _stickY * _stickY);
  // Returning here also avoids dividing by a zero length.
  if (length <= kStickDeadZone) return {};
  // A length of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5; the min caps raw corners such as (1, 1), which
  // are longer than 1.
  const float scaled = std::min(1.0f, (length - kStickDeadZone) / (1.0f - kStickDeadZone));
  return {_stickX / length * scaled, _stickY / length * scaled};
}

JoystickInput InputState::joystick() const {
  JoystickInput keys = keyboardJoystick();
  // A and D together cancel to zero, which lets the stick through.
  return keys.isActive() ? keys : gamepadJoystick();
}

}  // namespace engine
