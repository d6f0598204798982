#pragma once

#include <map>

#include <glm/glm.hpp>

namespace engine {
class InputState;
class World;
}  // namespace engine

namespace app {

// The front end's input layer: turns window events (GLFW's key codes, actions and cursor
// positions) into the engine's inputs, with no window of its own, so that tests feed it events.
//   - the left mouse button and the cursor are pointer 0 of the UI's EventSystem: down, moves
//     while held (drags), up (a click when it went up over what it went down on). Positions come
//     in window coordinates (GLFW's: from the top-left, in screen units) and go out as
//     framebuffer pixels from the bottom-left, which is what the engine's Screen measures and what
//     canvases scale from (Canvas::ScreenToCanvasPoint). Touch screens reach GLFW as this mouse.
//   - the wheel scrolls the UI under the cursor
//   - Escape is the back key (EventSystem::PressBack)
//   - W A S D and the arrows, Space, Enter and Escape are held keys of the InputState; the
//     gamepad's left stick is its stick (SetGamepad, called each frame by the window loop)
//   - F1, F11 and F12 are commands for the window (debug options panel, fullscreen, screenshot)
//   - touches (browsers: one call per finger, identified by the browser's id) are pointers of
//     their own: each finger takes the smallest free pointer id until it lifts, so the first
//     finger down is pointer 0 (the mouse's: it steers the joystick as a drag would) and the
//     others 1, 2, ...; the mouse button does nothing while a finger has pointer 0. A cancelled
//     touch (the system took the gesture) cancels every pointer, with no click.
//   - focus lost: every pointer is cancelled (no click) and every key released
class Input {
 public:
  enum class Command { None, ToggleFullscreen, Screenshot, Back, DebugPanel };

  Input(engine::World& world, engine::InputState& state);

  // Window size (screen units) and framebuffer size (pixels); high-DPI screens differ.
  void SetSizes(int windowWidth, int windowHeight, int framebufferWidth, int framebufferHeight);
  // A cursor position in window coordinates as a screen point for the engine.
  glm::vec2 ToScreen(double x, double y) const;

  // GLFW_PRESS / GLFW_RELEASE / GLFW_REPEAT and GLFW_KEY_* codes.
  Command OnKey(int key, int action);
  // GLFW_MOUSE_BUTTON_* and the cursor position at the time (window coordinates).
  void OnMouseButton(int button, int action, double x, double y);
  void OnCursor(double x, double y);
  void OnScroll(double dx, double dy);
  void OnFocus(bool focused);
  // Fingers, positions in window coordinates like the cursor's.
  void OnTouchDown(long finger, double x, double y);
  void OnTouchMove(long finger, double x, double y);
  void OnTouchUp(long finger, double x, double y);
  void OnTouchCancel();
  // The first gamepad's left stick as GLFW gives it (y down), or absent.
  void SetGamepad(bool present, float x, float y);

  bool pointerDown() const { return _down; }
  // The pointer id a finger that is down has, or -1.
  int pointerOf(long finger) const;

 private:
  engine::World& _world;
  engine::InputState& _state;
  glm::vec2 _scale{1.0f};  // framebuffer pixels per window unit
  float _framebufferHeight = 1.0f;
  glm::vec2 _cursor{0.0f};  // last cursor position, engine screen pixels
  bool _down = false;
  std::map<long, int> _fingers;  // finger -> pointer id, while down
  void CancelPointers();
  bool FingerOnPointerZero() const;
};

}  // namespace app
