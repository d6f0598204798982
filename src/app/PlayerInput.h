#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class InputState;
class World;
}  // namespace engine

namespace app {

// One thing a player does, in the player's own terms: what a headless run is fed by a bot, a
// recorded session or an input storm, and what a recording stores. The window front end turns
// real devices into the same engine calls (Input.h).
struct PlayerInputEvent {
  enum class Kind {
    Stick,        // the joystick: `value` x right, y up, each -1..1 (0,0 lets go)
    PointerDown,  // a finger or the mouse: `value` in screen pixels from the bottom-left
    PointerMove,
    PointerUp,
    Tap,    // a press on the button at `path` ("Canvas/Popup/ButtonOk", from a scene root)
    Back,   // the back key
    Pause,  // the application paused (`on`) or resumed
    Focus,  // the window gained (`on`) or lost focus
  };
  Kind kind = Kind::Stick;
  glm::vec2 value{0.0f};
  int pointerId = 0;
  std::string path;
  bool on = false;

  static PlayerInputEvent Stick(glm::vec2 v) { return Make(Kind::Stick, v, 0, {}, false); }
  static PlayerInputEvent Pointer(Kind kind, glm::vec2 position, int id = 0) {
    return Make(kind, position, id, {}, false);
  }
  static PlayerInputEvent Tap(std::string buttonPath) {
    return Make(Kind::Tap, {}, 0, std::move(buttonPath), false);
  }
  static PlayerInputEvent Back() { return Make(Kind::Back, {}, 0, {}, false); }
  static PlayerInputEvent Pause(bool paused) { return Make(Kind::Pause, {}, 0, {}, paused); }
  static PlayerInputEvent Focus(bool focused) { return Make(Kind::Focus, {}, 0, {}, focused); }

  bool operator==(const PlayerInputEvent&) const = default;

 private:
  static PlayerInputEvent Make(Kind k, glm::vec2 v, int id, std::string p, bool flag) {
    PlayerInputEvent e;
    e.kind = k;
    e.value = v;
    e.pointerId = id;
    e.path = std::move(p);
    e.on = flag;
    return e;
  }
};

// "stick", "down", "move", "up", "tap", "back", "pause", "focus".
std::string_view ToString(PlayerInputEvent::Kind kind);
// False when `text` names no kind.
bool ParseKind(std::string_view text, PlayerInputEvent::Kind& kind);

// Applies one event to the world as the front end would: the stick through the input state's
// gamepad stick, pointers and taps through the UI event system (whatever is on top gets them), the
// back key, pause and focus through the world. Returns false when the event reached nothing: a tap
// whose button is missing, hidden or covered, a back with no listener, a pointer event with no UI
// service, or a stick value that is not a number. Never throws.
bool ApplyPlayerInput(engine::World& world, engine::InputState& input, const PlayerInputEvent& event);

// What drives a headless run frame by frame (the autoplay bot, a replay, the input storm). The
// runner calls, for each frame: BeforeFrame (append this frame's inputs; they are applied in
// order), the step, AfterFrame; it ends the run early once Done() is true, then calls Finish before
// the game quits.
class HeadlessDriver {
 public:
  virtual ~HeadlessDriver() = default;
  virtual void BeforeFrame(engine::World& world, int64_t frame, std::vector<PlayerInputEvent>& inputs) {
    (void)world;
    (void)frame;
    (void)inputs;
  }
  // `applied[i]` tells whether inputs[i] of this frame reached something.
  virtual void AfterFrame(engine::World& world, int64_t frame, const std::vector<PlayerInputEvent>& inputs,
                          const std::vector<bool>& applied) {
    (void)world;
    (void)frame;
    (void)inputs;
    (void)applied;
  }
  virtual bool Done() const { return false; }
  virtual void Finish(engine::World& world) { (void)world; }
};

}  // namespace app
