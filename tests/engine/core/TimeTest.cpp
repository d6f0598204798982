/*
 * Checks the world's clock: scaled and unscaled time, the fixed steps that follow scaled time, the
 * limits on a frame's length, and the static accessors that read the current world.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class FixedCounter : public Behaviour {
 public:
  int fixed = 0;
  float seenDelta = 0;
  void FixedUpdate() override {
    ++fixed;
    // Inside a fixed step deltaTime reads as the step's length, 0.02, not the frame's 1/60.
    seenDelta = Time::deltaTime();
  }
};

TEST(Time, ClockAdvancesAndFixedStepsFollowScaledTime) {
  World world;
  auto* c = world.CreateGameObject("C")->AddComponent<FixedCounter>();
  for (int i = 0; i < 60; ++i) world.Step(1.0 / 60.0);
  EXPECT_EQ(world.time().frameCount, 60);
  EXPECT_NEAR(world.time().time, 1.0, 1e-9);
  EXPECT_NEAR(world.time().unscaledTime, 1.0, 1e-9);
  EXPECT_EQ(c->fixed, 50);  // 1 s of 0.02 s steps
  EXPECT_FLOAT_EQ(c->seenDelta, 0.02f);

  world.time().timeScale = 0.0;
  for (int i = 0; i < 30; ++i) world.Step(1.0 / 60.0);
  // At scale 0 scaled time stands still, so no fixed steps fall due.
  EXPECT_EQ(c->fixed, 50);
  EXPECT_NEAR(world.time().time, 1.0, 1e-9);
  EXPECT_NEAR(world.time().unscaledTime, 1.5, 1e-9);
  EXPECT_EQ(world.time().deltaTime, 0.0);

  world.time().timeScale = 2.0;
  world.Step(0.1);
  EXPECT_NEAR(world.time().deltaTime, 0.2, 1e-12);
  // 0.1 s at scale 2 is 0.2 s, or ten steps of 0.02: 50 + 10 = 60.
  EXPECT_EQ(c->fixed, 60);
}

TEST(Time, LongFramesAreClamped) {
  World world;
  world.Step(5.0);
  EXPECT_NEAR(world.time().unscaledDeltaTime, world.time().maximumDeltaTime, 1e-12);
  EXPECT_NEAR(world.time().time, 1.0 / 3.0, 1e-12);
  // A negative step counts as zero.
  world.Step(-1.0);
  EXPECT_EQ(world.time().unscaledDeltaTime, 0.0);
}

TEST(Time, StaticAccessorsReadTheCurrentWorld) {
  World world;
  World::SetCurrent(&world);
  world.Step(1.0 / 60.0);
  EXPECT_EQ(Time::frameCount(), 1);
  EXPECT_NEAR(Time::deltaTime(), 1.0f / 60.0f, 1e-7f);
  Time::SetTimeScale(-3);
  // Negative scales are clamped to 0.
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

}  // namespace
