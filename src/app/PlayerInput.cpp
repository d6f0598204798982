/*
 * Translates player events into engine calls and converts their kinds to and from text.
 * ApplyPlayerInput looks up the world's UI service once, then hands each kind to the input state,
 * the UI event system or the world, and its result tells the caller whether the event was taken.
 */
#include "app/PlayerInput.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/UiTestDriver.h"
#include "engine/ui/UiWorld.h"

namespace app {
namespace {

using Kind = PlayerInputEvent::Kind;

// Both conversions read this table, so a name written by ToString parses back to the same kind. A
// new kind needs an entry and a larger array size.
constexpr std::array<std::pair<Kind, std::string_view>, 8> kNames{{
    {Kind::Stick, "stick"},
    {Kind::PointerDown, "down"},
    {Kind::PointerMove, "move"},
    {Kind::PointerUp, "up"},
    {Kind::Tap, "tap"},
    {Kind::Back, "back"},
    {Kind::Pause, "pause"},
    {Kind::Focus, "focus"},
}};

}  // namespace

std::string_view ToString(Kind kind) {
  for (const auto& [k, name] : kNames)
    if (k == kind) return name;
  return "?";
}

// The match is exact and case-sensitive; on failure `kind` is left untouched.
bool ParseKind(std::string_view text, Kind& kind) {
  for (const auto& [k, name] : kNames) {
    if (name == text) {
      kind = k;
      return true;
    }
  }
  return false;
}

bool ApplyPlayerInput(engine::World& world, engine::InputState& input, const PlayerInputEvent& event) {
  engine::UiWorld* ui = world.Service<engine::UiWorld>();
  switch (event.kind) {
    case Kind::Stick:
      // Tested before the gamepad is marked connected, so a rejected value changes nothing.
      if (!std::isfinite(event.value.x) || !std::isfinite(event.value.y)) return false;
      input.SetGamepadConnected(true);
      input.SetGamepadStick(event.value.x, event.value.y);
      return true;
    case Kind::PointerDown:
    case Kind::PointerMove:
    case Kind::PointerUp:
      if (!ui || !std::isfinite(event.value.x) || !std::isfinite(event.value.y)) return false;
      if (event.kind == Kind::PointerDown)
        ui->eventSystem().PointerDown(event.value, event.pointerId);
      else if (event.kind == Kind::PointerMove)
        ui->eventSystem().PointerMove(event.value, event.pointerId);
      else
        ui->eventSystem().PointerUp(event.value, event.pointerId);
      return true;
    case Kind::Tap: return ui && engine::ui::PressButton(world, event.path, event.pointerId);
    case Kind::Back: return ui && ui->eventSystem().PressBack();
    case Kind::Pause: world.SendApplicationPause(event.on); return true;
    case Kind::Focus: world.SendApplicationFocus(event.on); return true;
  }
  return false;
}

}  // namespace app
