/*
 * Turns a tween's linear progress into eased progress for a chosen curve, and converts curves to
 * and from their names. EaseValue settles both ends of the range first, so the formulas in its
 * switch see only t strictly between 0 and 1. The bounce, elastic and flash curves get their
 * pieces from the helpers in the unnamed namespace; the others are written out in place. No state
 * is kept. A new curve needs a case in the switch and a row in the name table.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas of equal steepness, each shifted and raised so that neighbours meet at 1. At t =
// 1/2.75 the first gives 7.5625 / 7.5625 = 1, and the second, shifted to -0.5/2.75, gives 0.25 +
// 0.75 = 1.
float OutBounce(float t) {
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

// Elastic amplitude and phase, as Penner computes them.
void ElasticShape(float overshoot, float period, float defaultPeriod, float* amplitude, float* p, float* s) {
  *p = period > 0.0f ? period : defaultPeriod;
  // An amplitude such as 0.5 would ask for asin(2), which is NaN. At exactly 1 both branches
  // agree, since asin(1) is a quarter turn and gives p / 4.
  if (overshoot < 1.0f) {
    *amplitude = 1.0f;
    *s = *p / 4.0f;
  } else {
    *amplitude = overshoot;
    *s = *p / kTwoPi * std::asin(1.0f / overshoot);
  }
}

// lround rounds halves away from zero, so 2.5 gives 3 flashes, and the default overshoot of
// 1.70158 gives 2. The upper cap bounds the count before it is narrowed to int.
int FlashCount(float overshoot) {
  long n = std::lround(overshoot);
  return n < 1 ? 1 : static_cast<int>(std::min(n, 1000000L));
}

// With n = 3 and power = 1 the knots 0 to 3 are 0, 1, 0.667 and 1. With n = 2 and power = -1 they
// are 0, 0.5 and 0.
float FlashKnot(int i, int n, float power) {
  float r = static_cast<float>(i % 2);
  float x = static_cast<float>(i) / static_cast<float>(n);
  if (power >= 0.0f) {
    float f = static_cast<float>(n % 2);
    return f + (r - f) * (1.0f - power * x);
  }
  return r * (1.0f + power * (1.0f - x));
}

float FlashValue(float t, float overshoot, float period) {
  int n = FlashCount(overshoot);
  // Beyond this range the fading factor in FlashKnot would change sign and throw the swings to the
  // wrong side.
  float power = std::clamp(period, -1.0f, 1.0f);
  float s = t * static_cast<float>(n);
  // The cap keeps k + 1 at most n, the last knot. For t = 0.5 and n = 3, s is 1.5, so the value
  // lies halfway between knots 1 and 2.
  int k = std::min(static_cast<int>(std::floor(s)), n - 1);
  float u = s - static_cast<float>(k);
  float a = FlashKnot(k, n, power);
  float b = FlashKnot(k + 1, n, power);
  return a + (b - a) * u;
}

struct EaseNameEntry {
  Ease ease;
  const char* name;
};

// Both name functions search this table. The names are string literals, so the pointer EaseName
// returns stays valid for the whole run.
constexpr EaseNameEntry kNames[] = {
    {Ease::Linear, "Linear"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::Flash, "Flash"},
};

}  // namespace

float EaseValue(Ease ease, float t, float overshoot, float period) {
  if (!(t > 0.0f)) return 0.0f;  // also catches NaN
  if (t >= 1.0f) return ease == Ease::Flash ? static_cast<float>(FlashCount(overshoot) % 2) : 1.0f;

  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2.0f);
    // Both halves give 0.5 at t = 0.5, so the curve has no jump where they join. The other InOut
    // curves join at 0.5 too.
    case Ease::InOutQuad:
      if (t < 0.5f) return 2.0f * t * t;
      return -2.0f * t * t + 4.0f * t - 1.0f;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      float u = 2.0f * t - 2.0f;
      return 0.5f * u * u * u + 1.0f;
    }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: {
      float u = t - 1.0f;
      return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8.0f * t * t * t * t;
      float u = t - 1.0f;
      return 1.0f - 8.0f * u * u * u * u;
    }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: {
      float u = t - 1.0f;
      return u * u * u * u * u + 1.0f;
    }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16.0f * t * t * t * t * t;
      float u = 2.0f * t - 2.0f;
      return 0.5f * u * u * u * u * u + 1.0f;
    }
    case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
    // At t = 0 this formula would give 2^-10, about 0.001, and OutExpo would end at about 0.999;
    // the early returns supply the exact ends.
    case Ease::InExpo: return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
      return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: {
      float u = t - 1.0f;
      return std::sqrt(1.0f - u * u);
    }
    case Ease::InOutCirc: {
      float u = 2.0f * t;
      if (u < 1.0f) return -0.5f * (std::sqrt(1.0f - u * u) - 1.0f);
      u -= 2.0f;
      return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
    }
    case Ease::InBack: return t * t * ((overshoot + 1.0f) * t - overshoot);
    case Ease::OutBack: {
      float u = t - 1.0f;
      return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
    }
    case Ease::InOutBack: {
      // Each half is scaled by 0.5, which would halve the dip as well. With the default, s is
      // about 2.595, which dips by about 0.2 and comes out as 0.1, like InBack.
      float s = overshoot * 1.525f;
      float u = 2.0f * t;
      if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
      u -= 2.0f;
      return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      if (t < 0.5f) return InBounce(t * 2.0f) * 0.5f;
      return OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
    // The phase s makes the sine -1/a at u = 0, so the curve arrives at 1 for every amplitude.
    // OutElastic uses the same phase to leave from 0.
    case Ease::InElastic: {
      float a, p, s;
      ElasticShape(overshoot, period, 0.3f, &a, &p, &s);
      float u = t - 1.0f;
      return -(a * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * kTwoPi / p));
    }
    case Ease::OutElastic: {
      float a, p, s;
      ElasticShape(overshoot, period, 0.3f, &a, &p, &s);
      return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
    }
    case Ease::InOutElastic: {
      float a, p, s;
      ElasticShape(overshoot, period, 0.45f, &a, &p, &s);
      float u = 2.0f * t - 1.0f;
      if (u < 0.0f) return -0.5f * (a * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * kTwoPi / p));
      return a * std::pow(2.0f, -10.0f * u) * std::sin((u - s) * kTwoPi / p) * 0.5f + 1.0f;
    }
    case Ease::Flash: return FlashValue(t, overshoot, period);
  }
  // A value outside the enum plays as linear, and EaseName gives it the matching name.
  return t;
}

const char* EaseName(Ease ease) {
  for (const auto& e : kNames)
    if (e.ease == ease) return e.name;
  return "Linear";
}

// The match is exact, including upper and lower case.
std::optional<Ease> EaseFromName(std::string_view name) {
  for (const auto& e : kNames)
    if (name == e.name) return e.ease;
  return std::nullopt;
}

}  // namespace engine
