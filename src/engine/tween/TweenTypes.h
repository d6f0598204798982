#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// How a tween repeats.
enum class LoopType {
  Restart,      // every loop plays again from the start value to the end value
  Yoyo,         // odd loops play backwards (end to start)
  Incremental,  // every loop goes on from where the last one ended (adds end - start each time)
};

// Identity of a tween: a slot index and the slot's generation when the tween was added. A
// killed tween frees its slot, and the next tween in that slot gets a new generation, so ids of
// dead tweens never resolve again. Index 0 is never used: a default id is the null id.
struct TweenId {
  uint32_t index = 0;
  uint32_t generation = 0;

  bool IsNull() const { return index == 0; }
  friend bool operator==(TweenId a, TweenId b) { return a.index == b.index && a.generation == b.generation; }
  friend bool operator!=(TweenId a, TweenId b) { return !(a == b); }
};

using TweenCallback = std::function<void()>;

// Two tween times closer than this count as the same time (a 0.5 s tween played in thirty
// steps of 1/60 s ends on the thirtieth step even though the sum is not exactly 0.5).
inline constexpr double kTweenTimeEpsilon = 1e-7;

// How close the clock must come to the end of a span of `seconds` to count as there: durations
// arrive as floats, whose rounding grows with their size.
inline double TweenTimeTolerance(double seconds) { return kTweenTimeEpsilon + seconds * 1e-6; }

// Registers the names of engine::Ease and engine::LoopType with engine::TypeRegistry, so that
// authored fields of those enums read and write "OutBack" / "Yoyo". Called once from
// engine::RegisterEngineTypes(); calling it again is harmless.
void RegisterTweenTypes();

}  // namespace engine
