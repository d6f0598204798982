#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/PlayerInput.h"

namespace app {

// The input storm: a seeded monkey that drives a headless run of the game with what a careless
// player's hands can produce, and checks the game's invariants while it does. Each frame it sends
// on average `eventsPerSecond * frameTime` events: pointer presses, drags and releases anywhere on the
// screen (a drag may leave it), joystick values (and letting go), back keys, and the application
// pausing / losing focus for a moment. Pointers behave like real fingers: a finger is pressed
// before it moves or lifts; a third of the presses land on the centre of a random interactable
// button (the rest anywhere), so the storm gets past the first screen.
//
// Every second of the run's own clock (60 frames at the usual step) and once at the end it checks:
//   - the store holds what the profile record holds (what a reload would read: each currency,
//     diamonds, owned items, the current region's building levels),
//   - the layer stack is consistent: every shown layer is alive, on the band it belongs to, shown
//     once, not also cached and drawn above the layer below it, and each band's top layer is active,
//   - no warning or error reached the log (each one is a fault a player can cause; the few lines not
//     counted, each with its reason, are listed in kNotCounted in InputStorm.cpp).
// After every frame: no wallet entry and no diamond count below zero, and nothing bought without
// being affordable (a new owned item or building level in a frame that left the wallet short).
// Each broken invariant is counted and its first occurrences are kept as text.
class InputStorm : public HeadlessDriver {
 public:
  struct Options {
    uint64_t seed = 1;
    double eventsPerSecond = 140.0;  // a million events in two game hours
    int64_t maxEvents = -1;          // stop the run after this many events (-1: run the whole time)
    double frameTime = 1.0 / 60.0;   // the run's fixed step (RunOptions::frameTime)
  };
  struct Break {
    std::string what;
    double gameTime = 0.0;
  };

  explicit InputStorm(Options options);
  ~InputStorm() override;
  InputStorm(const InputStorm&) = delete;
  InputStorm& operator=(const InputStorm&) = delete;

  void BeforeFrame(engine::World& world, int64_t frame, std::vector<PlayerInputEvent>& inputs) override;
  void AfterFrame(engine::World& world, int64_t frame, const std::vector<PlayerInputEvent>& inputs,
                  const std::vector<bool>& applied) override;
  bool Done() const override;
  void Finish(engine::World& world) override;

  int64_t events() const { return _events; }
  int64_t checks() const { return _checks; }
  int64_t breaks() const { return _breakCount; }
  // The first breaks found (at most kKeptBreaks), in order.
  const std::vector<Break>& firstBreaks() const { return _firstBreaks; }
  // Events sent per kind, by ToString(kind).
  const std::map<std::string, int64_t>& eventsByKind() const { return _byKind; }
  // One line: events, checks, breaks.
  std::string Summary() const;

  static constexpr size_t kKeptBreaks = 20;

 private:
  double Uniform();  // [0, 1)
  void Emit(std::vector<PlayerInputEvent>& inputs, PlayerInputEvent event);
  void AddRandomEvent(engine::World& world, std::vector<PlayerInputEvent>& inputs);
  // Moves `at` to the centre of a random interactable button, if there is one on screen.
  void AimAtButton(engine::World& world, glm::vec2& at);
  void Check(engine::World& world);
  void Broke(const engine::World& world, std::string what);

  Options _options;
  std::mt19937_64 _random;
  double _owed = 0.0;  // events due but not yet sent (the rate is fractional per frame)
  int64_t _events = 0;
  int64_t _checks = 0;
  int64_t _breakCount = 0;
  std::vector<Break> _firstBreaks;
  std::map<std::string, int64_t> _byKind;
  // Fingers currently pressed (pointer id -> last position).
  std::map<int, glm::vec2> _down;
  int64_t _framesPerCheck;   // one second of the run's fixed step
  int _pausedFrames = 0;     // frames left until the application resumes
  int _unfocusedFrames = 0;  // frames left until the window gets focus back
  int _logSink = -1;
  std::vector<std::string> _logLines;  // warnings and errors since the last check
  // Owned items and building levels seen after the last frame.
  std::vector<bool> _negative;  // per currency, then diamonds: below zero after the last frame
  size_t _lastOwned = 0;
  int _lastBuildingLevels = 0;
  bool _haveLast = false;
};

}  // namespace app
