// A driver feeds a headless run of the real game frame by frame: its inputs are applied before
// each step and each one reports whether it reached something; it can end the run early, and it
// sees the world once more before the game quits.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/HeadlessRunner.h"
#include "app/PlayerInput.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

class CountingDriver : public app::HeadlessDriver {
 public:
  void BeforeFrame(engine::World&, int64_t frame, std::vector<app::PlayerInputEvent>& inputs) override {
    EXPECT_EQ(frame, frames) << "frames arrive in order";
    inputs.push_back(app::PlayerInputEvent::Stick({1.0f, 0.0f}));
    if (frame == 3) inputs.push_back(app::PlayerInputEvent::Tap("Nowhere/Button"));
  }
  void AfterFrame(engine::World& world, int64_t frame, const std::vector<app::PlayerInputEvent>& inputs,
                  const std::vector<bool>& applied) override {
    ASSERT_EQ(inputs.size(), applied.size());
    EXPECT_TRUE(applied[0]) << "the stick";
    if (frame == 3) {
      EXPECT_FALSE(applied[1]) << "a tap on nothing";
    }
    ++frames;
    lastFrameCount = world.time().frameCount;
  }
  bool Done() const override { return frames == 30; }
  void Finish(engine::World& world) override {
    ++finishes;
    EXPECT_EQ(world.time().frameCount, lastFrameCount) << "nothing stepped after the last frame";
  }

  int64_t frames = 0;
  int64_t lastFrameCount = -1;
  int finishes = 0;
};

TEST(HeadlessDriver, FeedsEachFrameEndsEarlyAndFinishesOnce) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("salvage-driver-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  app::RunOptions options;
  options.frames = 1000;
  options.dataDir = folder;
  options.assetDir = SALVAGE_DATA_DIR;
  CountingDriver driver;
  engine::LogCapture log;
  EXPECT_EQ(app::RunHeadless(options, &driver), 0);
  EXPECT_EQ(driver.frames, 30);
  EXPECT_EQ(driver.finishes, 1);
  std::filesystem::remove_all(folder);
}

}  // namespace
