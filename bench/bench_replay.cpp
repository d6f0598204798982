// The cost of recording: one headless frame of the first island with a driver that moves the
// stick every frame (the most a player or the bot feeds), without and with the recording written
// to a file, the file's size per game minute, and the state hash a recorded run ends with.
//
//   cmake --preset bench && cmake --build build/bench --target bench_bench_replay
//   build/bench/bench/bench_replay

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "BootRegion.h"
#include "app/GameSession.h"
#include "app/PlayerInput.h"
#include "app/Replay.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/world/GameManager.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kFramesPerMinute = 60.0 / kFrame;

std::filesystem::path TempPath(const std::string& name) {
  return std::filesystem::temp_directory_path() /
         ("salvage-bench-replay-" + name + "-" + std::to_string(static_cast<long>(::getpid())));
}

using benchboot::BootToRegion;
using benchboot::Options;

// Walks in a slow circle, with a new stick value every frame.
class Walker final : public app::HeadlessDriver {
 public:
  void BeforeFrame(engine::World&, int64_t frame, std::vector<app::PlayerInputEvent>& inputs) override {
    const double angle = static_cast<double>(frame) * 0.01;
    inputs.push_back(app::PlayerInputEvent::Stick(
        {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))}));
  }
};

// One frame as the headless runner plays it: the driver's inputs, the step, the driver again.
void BM_DrivenFrame(benchmark::State& state) {
  const bool recording = state.range(0) != 0;
  engine::Log::SetMinLevel(engine::LogLevel::Error);
  const std::filesystem::path save = TempPath("save");
  const std::filesystem::path file = TempPath("run") += ".jsonl";
  std::filesystem::remove_all(save);
  {
    app::GameSession session(Options(save));
    if (!BootToRegion(session)) {
      state.SkipWithError("the region did not load");
      return;
    }
    engine::World& world = session.world();
    Walker walker;
    app::RecordingDriver recorder(&walker);
    std::string error;
    if (recording && !recorder.Open(file, app::ReplayHeader{}, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    app::HeadlessDriver& driver = recording ? static_cast<app::HeadlessDriver&>(recorder) : walker;
    std::vector<app::PlayerInputEvent> inputs;
    std::vector<bool> applied;
    int64_t frame = 0;
    for (auto _ : state) {
      inputs.clear();
      applied.clear();
      driver.BeforeFrame(world, frame, inputs);
      for (const app::PlayerInputEvent& input : inputs)
        applied.push_back(app::ApplyPlayerInput(world, session.input(), input));
      world.Step(kFrame);
      driver.AfterFrame(world, frame, inputs, applied);
      ++frame;
    }
    if (recording) {
      recorder.Finish(world);
      const double bytes = static_cast<double>(std::filesystem::file_size(file));
      state.counters["file_bytes_per_game_minute"] = bytes / static_cast<double>(frame) * kFramesPerMinute;
    }
    session.Quit();
  }
  std::filesystem::remove_all(save);
  std::filesystem::remove(file);
}
BENCHMARK(BM_DrivenFrame)->ArgName("recording")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What recording adds to a frame, alone: one frame's stick value written as a line of the file.
void BM_RecordFrameLine(benchmark::State& state) {
  const std::filesystem::path file = TempPath("line") += ".jsonl";
  app::RecordingDriver recorder(nullptr);
  std::string error;
  if (!recorder.Open(file, app::ReplayHeader{}, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::World world;
  std::vector<app::PlayerInputEvent> inputs{app::PlayerInputEvent::Stick({0.70710677f, -0.25f})};
  const std::vector<bool> applied{true};
  int64_t frame = 0;
  for (auto _ : state) recorder.AfterFrame(world, frame++, inputs, applied);
  state.counters["bytes_per_frame"] = static_cast<double>(app::FrameLine({frame, inputs, {}}).size() + 1);
  std::filesystem::remove(file);
}
BENCHMARK(BM_RecordFrameLine);

// The hash a recorded or replayed run prints at its end: the whole world's dump and the store.
void BM_StateHash(benchmark::State& state) {
  engine::Log::SetMinLevel(engine::LogLevel::Error);
  const std::filesystem::path save = TempPath("hash");
  std::filesystem::remove_all(save);
  {
    app::GameSession session(Options(save));
    if (!BootToRegion(session)) {
      state.SkipWithError("the region did not load");
      return;
    }
    for (int i = 0; i < 600; ++i) session.world().Step(kFrame);
    for (auto _ : state) benchmark::DoNotOptimize(app::StateHash(session.world(), session.store()));
    state.counters["objects"] = static_cast<double>(session.world().ObjectCount());
    session.Quit();
  }
  std::filesystem::remove_all(save);
}
BENCHMARK(BM_StateHash)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
