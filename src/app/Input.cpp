/*
 * Translates window events into two outputs: held keys and the stick go to the InputState, while
 * pointers, scrolling and back go to the UI's EventSystem. Mouse and fingers share one set of
 * pointer ids, with `_down` and `_fingers` recording who holds which. SetSizes must have run
 * before positions convert properly, since ToScreen relies on its scale and height.
 */
#include "app/Input.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiWorld.h"

namespace app {

namespace {

// Null when the world has no UiWorld. Callers then skip the UI call but still update their own
// pointer state.
engine::EventSystem* EventsOf(engine::World& world) {
  engine::UiWorld* ui = world.Service<engine::UiWorld>();
  return ui ? &ui->eventSystem() : nullptr;
}

// Returns false and leaves `out` unset for keys the game does not hold, so `out` may be read only
// after true.
bool MapKey(int key, engine::InputKey& out) {
  switch (key) {
    case GLFW_KEY_W: out = engine::InputKey::W; return true;
    case GLFW_KEY_A: out = engine::InputKey::A; return true;
    case GLFW_KEY_S: out = engine::InputKey::S; return true;
    case GLFW_KEY_D: out = engine::InputKey::D; return true;
    case GLFW_KEY_UP: out = engine::InputKey::Up; return true;
    case GLFW_KEY_DOWN: out = engine::InputKey::Down; return true;
    case GLFW_KEY_LEFT: out = engine::InputKey::Left; return true;
    case GLFW_KEY_RIGHT: out = engine::InputKey::Right; return true;
    case GLFW_KEY_SPACE: out = engine::InputKey::Space; return true;
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER: out = engine::InputKey::Enter; return true;
    case GLFW_KEY_ESCAPE: out = engine::InputKey::Escape; return true;
    default: return false;
  }
}

}  // namespace

Input::Input(engine::World& world, engine::InputState& state) : _world(world), _state(state) {}

void Input::SetSizes(int windowWidth, int windowHeight, int framebufferWidth, int framebufferHeight) {
  // A minimised window can report a zero size. Keeping the previous scale avoids dividing by zero.
  if (windowWidth < 1 || windowHeight < 1 || framebufferWidth < 1 || framebufferHeight < 1) return;
  _scale = {static_cast<float>(framebufferWidth) / static_cast<float>(windowWidth),
            static_cast<float>(framebufferHeight) / static_cast<float>(windowHeight)};
  _framebufferHeight = static_cast<float>(framebufferHeight);
}

glm::vec2 Input::ToScreen(double x, double y) const {
  // Scales to pixels, then flips y: with a scale of 2 and a framebuffer 1200 high, a window y of
  // 100 becomes 1200 - 200 = 1000.
  return {static_cast<float>(x) * _scale.x, _framebufferHeight - static_cast<float>(y) * _scale.y};
}

Input::Command Input::OnKey(int key, int action) {
  const bool press = action == GLFW_PRESS;
  engine::InputKey mapped;
  // Comes before the press-only return because releases must reach the state too, or keys would
  // stay held. Escape counts both as a held key and as back.
  if (action != GLFW_REPEAT && MapKey(key, mapped)) _state.SetKey(mapped, action != GLFW_RELEASE);
  if (!press) return Command::None;
  switch (key) {
    case GLFW_KEY_F1: return Command::DebugPanel;
    case GLFW_KEY_F11: return Command::ToggleFullscreen;
    case GLFW_KEY_F12: return Command::Screenshot;
    case GLFW_KEY_ESCAPE:
      if (engine::EventSystem* events = EventsOf(_world)) events->PressBack();
      return Command::Back;
    default: return Command::None;
  }
}

void Input::OnMouseButton(int button, int action, double x, double y) {
  if (button != GLFW_MOUSE_BUTTON_LEFT) return;
  engine::EventSystem* events = EventsOf(_world);
  _cursor = ToScreen(x, y);
  // A press is ignored while a finger owns pointer 0. `_down` then stays false, so the matching
  // release is ignored as well and the finger's pointer is not lifted by the mouse.
  if (action == GLFW_PRESS && !_down && !FingerOnPointerZero()) {
    _down = true;
    if (events) events->PointerDown(_cursor, 0, 0);
  } else if (action == GLFW_RELEASE && _down) {
    _down = false;
    if (events) events->PointerUp(_cursor, 0);
  }
}

void Input::OnCursor(double x, double y) {
  const glm::vec2 p = ToScreen(x, y);
  if (p == _cursor) return;
  // Stored even with the button up, because OnScroll has no position of its own and uses this one.
  _cursor = p;
  if (!_down) return;
  if (engine::EventSystem* events = EventsOf(_world)) events->PointerMove(_cursor, 0);
}

void Input::OnScroll(double dx, double dy) {
  if (engine::EventSystem* events = EventsOf(_world))
    events->Scroll(_cursor, {static_cast<float>(dx), static_cast<float>(dy)});
}

bool Input::FingerOnPointerZero() const {
  for (const auto& entry : _fingers)
    if (entry.second == 0) return true;
  return false;
}

void Input::CancelPointers() {
  // Forgetting the button and fingers here makes their later moves and releases no-ops, so a
  // cancelled press cannot end in a click.
  _down = false;
  _fingers.clear();
  if (engine::EventSystem* events = EventsOf(_world)) events->CancelAll();
}

void Input::OnFocus(bool focused) {
  if (focused) return;
  CancelPointers();
  _state.Clear();
}

int Input::pointerOf(long finger) const {
  const auto it = _fingers.find(finger);
  return it == _fingers.end() ? -1 : it->second;
}

// A repeated down for a known finger is ignored. Ids are reused: with fingers on 0, 1 and 2,
// lifting the second frees 1, and the next finger gets 1 rather than 3.
void Input::OnTouchDown(long finger, double x, double y) {
  if (_fingers.count(finger)) return;
  // The smallest free pointer id; 0 is the mouse's while its button is held.
  auto taken = [this](int id) {
    if (id == 0 && _down) return true;
    for (const auto& entry : _fingers)
      if (entry.second == id) return true;
    return false;
  };
  int id = 0;
  while (taken(id)) ++id;
  _fingers[finger] = id;
  if (engine::EventSystem* events = EventsOf(_world)) events->PointerDown(ToScreen(x, y), id, 0);
}

void Input::OnTouchMove(long finger, double x, double y) {
  const int id = pointerOf(finger);
  if (id < 0) return;
  if (engine::EventSystem* events = EventsOf(_world)) events->PointerMove(ToScreen(x, y), id);
}

void Input::OnTouchUp(long finger, double x, double y) {
  const int id = pointerOf(finger);
  if (id < 0) return;
  // The id is read before the erase, since PointerUp still needs it.
  _fingers.erase(finger);
  if (engine::EventSystem* events = EventsOf(_world)) events->PointerUp(ToScreen(x, y), id);
}

void Input::OnTouchCancel() { CancelPointers(); }

void Input::SetGamepad(bool present, float x, float y) {
  _state.SetGamepadConnected(present);
  // GLFW's stick y grows downwards, so the sign is flipped to make up positive.
  if (present) _state.SetGamepadStick(x, -y);
}

}  // namespace app
