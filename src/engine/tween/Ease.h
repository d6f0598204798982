#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace engine {

// Easing curves: each maps a tween's linear progress t in [0, 1] to an eased progress, 0 at
// t = 0 and 1 at t = 1 (Flash with an even flash count ends at 0, see below). In, Out and InOut
// are Robert Penner's curves.
//
// Back uses `overshoot` (default 1.70158, about 10 % past the target). Elastic uses `overshoot`
// as the amplitude (below 1 counts as 1, so the default 1.70158 swings that far) and `period`
// (0 picks 0.3, or 0.45 for InOutElastic).
//
// Flash alternates between the start and the end value. overshoot = number of flashes
// N = max(1, round(overshoot)); each flash is a straight run over 1/N of the time, the odd ones
// from the start towards the end, the even ones back. With an odd N the curve ends at the end
// value; with an even N it ends back at the start value. period = power p in [-1, 1]:
//   the curve passes through knots v_i at t = i/N (i = 0..N), joined by straight lines;
//   r_i = i mod 2 (0 at the start value, 1 at the end value), f = N mod 2 (where it ends),
//   p >= 0:  v_i = f + (r_i - f) * (1 - p * i/N)        the swings fade out towards the end,
//   p <  0:  v_i = r_i * (1 - |p| * (1 - i/N))           the swings start weak and grow.
// p = 0 is a plain run of full flashes.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
  InOutElastic,
  Flash,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kDefaultOvershoot = 1.70158f;

// A custom curve (for example one sampled from an authored animation curve).
using EaseFunction = std::function<float(float)>;

// The eased progress at t. t at or below 0 gives exactly 0 and t at or above 1 gives exactly
// the curve's end (1, or 0 for Flash with an even count), so tweens land on their values exactly.
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0.0f);

// The enum's name ("OutBack") and back; nullopt for an unknown name.
const char* EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
