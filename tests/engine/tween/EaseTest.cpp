#include <array>

#include <gtest/gtest.h>

#include "engine/data/Reflection.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

using namespace engine;

namespace {

// Reference values from Penner's original (t, b, c, d) formulas with b = 0, c = 1, d = 1 and
// overshoot 1.70158.
struct EaseCase {
  Ease ease;
  std::array<float, 3> at;  // at t = 0.2, 0.5, 0.7
};

constexpr float kPoints[3] = {0.2f, 0.5f, 0.7f};

TEST(Ease, MatchesPennerFormulas) {
  const EaseCase cases[] = {
      {Ease::Linear, {0.2f, 0.5f, 0.7f}},
      {Ease::InQuad, {0.0400000f, 0.2500000f, 0.4900000f}},
      {Ease::OutQuad, {0.3600000f, 0.7500000f, 0.9100000f}},
      {Ease::InOutQuad, {0.0800000f, 0.5000000f, 0.8200000f}},
      {Ease::InCubic, {0.0080000f, 0.1250000f, 0.3430000f}},
      {Ease::OutCubic, {0.4880000f, 0.8750000f, 0.9730000f}},
      {Ease::InOutCubic, {0.0320000f, 0.5000000f, 0.8920000f}},
      {Ease::InSine, {0.0489435f, 0.2928932f, 0.5460095f}},
      {Ease::OutSine, {0.3090170f, 0.7071068f, 0.8910065f}},
      {Ease::InOutSine, {0.0954915f, 0.5000000f, 0.7938926f}},
      {Ease::InBack, {-0.0464506f, -0.0876975f, 0.0928677f}},
      {Ease::OutBack, {0.7058022f, 1.0876975f, 1.0801995f}},
      {Ease::InOutBack, {-0.0925557f, 0.5000000f, 1.0788335f}},
      {Ease::InBounce, {0.0600000f, 0.2343750f, 0.3193750f}},
      {Ease::OutBounce, {0.3025000f, 0.7656250f, 0.9306250f}},
      {Ease::InOutBounce, {0.1137500f, 0.5000000f, 0.9550000f}},
  };
  for (const EaseCase& c : cases) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(EaseValue(c.ease, kPoints[i]), c.at[static_cast<size_t>(i)], 2e-6f)
          << EaseName(c.ease) << " at " << kPoints[i];
    }
  }
}

TEST(Ease, ElasticTakesTheOvershootAsItsAmplitude) {
  struct ElasticCase {
    Ease ease;
    float amplitude;
    std::array<float, 3> at;  // at t = 0.2, 0.5, 0.7; Penner with a = amplitude, default period
  };
  const ElasticCase cases[] = {
      {Ease::InElastic, 1.0f, {-0.0019531f, -0.0156250f, 0.1250000f}},
      {Ease::OutElastic, 1.0f, {1.1250000f, 1.0156250f, 1.0039062f}},
      {Ease::InOutElastic, 1.0f, {-0.0039063f, 0.5000000f, 0.9760611f}},
      // The default overshoot (1.70158) is also the default amplitude.
      {Ease::InElastic, kDefaultOvershoot, {-0.0066105f, -0.0528837f, 0.1250000f}},
      {Ease::OutElastic, kDefaultOvershoot, {0.8269301f, 0.9783663f, 1.0132209f}},
      {Ease::InOutElastic, kDefaultOvershoot, {0.0054084f, 0.5000000f, 0.9484067f}},
      // Amplitudes below 1 count as 1.
      {Ease::OutElastic, 0.5f, {1.1250000f, 1.0156250f, 1.0039062f}},
  };
  for (const ElasticCase& c : cases) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(EaseValue(c.ease, kPoints[i], c.amplitude), c.at[static_cast<size_t>(i)], 2e-6f)
          << EaseName(c.ease) << " amplitude " << c.amplitude << " at " << kPoints[i];
    }
  }
  // A longer period: fewer wiggles.
  EXPECT_NEAR(EaseValue(Ease::OutElastic, 0.5f, 1.0f, 0.5f), 0.96875f, 2e-6f);
}

TEST(Ease, EveryCurveStartsAndEndsExactly) {
  for (int i = 0; i <= static_cast<int>(Ease::Flash); ++i) {
    Ease e = static_cast<Ease>(i);
    EXPECT_EQ(EaseValue(e, 0.0f), 0.0f) << EaseName(e);
    EXPECT_EQ(EaseValue(e, -0.5f), 0.0f) << EaseName(e);
    EXPECT_EQ(EaseValue(e, 1.0f, 3.0f), 1.0f) << EaseName(e);  // overshoot 3: odd flash count
    EXPECT_EQ(EaseValue(e, 1.5f, 3.0f), 1.0f) << EaseName(e);
    EXPECT_EQ(EaseFromName(EaseName(e)), e);
  }
  EXPECT_FALSE(EaseFromName("OutBak").has_value());
}

TEST(Ease, BackOvershootIsAdjustable) {
  // With overshoot 0 Back has no overshoot and becomes a plain cubic.
  EXPECT_NEAR(EaseValue(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f);
  EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5f, 0.0f), 0.875f, 1e-6f);
}

TEST(Ease, FlashAlternatesBetweenStartAndEnd) {
  struct FlashCase {
    float flashes, power, t, expected;
  };
  const FlashCase cases[] = {
      // Three full flashes: up, down, up; ends at the end value.
      {3, 0, 1.0f / 6.0f, 0.5f},
      {3, 0, 1.0f / 3.0f, 1.0f},
      {3, 0, 0.5f, 0.5f},
      {3, 0, 2.0f / 3.0f, 0.0f},
      {3, 0, 1.0f, 1.0f},
      // An even count comes back to the start value.
      {2, 0, 0.5f, 1.0f},
      {2, 0, 0.75f, 0.5f},
      {2, 0, 1.0f, 0.0f},
      // Power 1 fades the swings out: the peak at t = 1/2 reaches only halfway.
      {2, 1, 0.5f, 0.5f},
      // Power -1 starts weak: the first peak of three reaches a third of the way.
      {3, -1, 1.0f / 3.0f, 1.0f / 3.0f},
      {3, -1, 1.0f, 1.0f},
      // Odd count and power 1: the dips back towards the start get shallower.
      {3, 1, 2.0f / 3.0f, 2.0f / 3.0f},
      // Counts round to the nearest whole number, at least one (one flash is a straight run).
      {0.2f, 0, 0.25f, 0.25f},
      {2.6f, 0, 1.0f, 1.0f},
  };
  for (const FlashCase& c : cases) {
    EXPECT_NEAR(EaseValue(Ease::Flash, c.t, c.flashes, c.power), c.expected, 1e-5f)
        << c.flashes << " flashes, power " << c.power << ", t " << c.t;
  }
}

TEST(Ease, EaseAndLoopTypeNamesAreRegisteredForAuthoredFields) {
  RegisterTweenTypes();
  const EnumInfo* eases = TypeRegistry::GetEnum<Ease>();
  ASSERT_NE(eases, nullptr);
  int64_t value = -1;
  EXPECT_TRUE(eases->ValueOf("OutBack", value));
  EXPECT_EQ(value, static_cast<int64_t>(Ease::OutBack));
  EXPECT_STREQ(eases->NameOf(static_cast<int64_t>(Ease::Flash)), "Flash");
  const EnumInfo* loops = TypeRegistry::GetEnum<LoopType>();
  ASSERT_NE(loops, nullptr);
  EXPECT_STREQ(loops->NameOf(static_cast<int64_t>(LoopType::Yoyo)), "Yoyo");
}

}  // namespace
