// Frame cost of the object model and the task scheduler.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class Empty : public Behaviour {
 public:
  void Update() override {}
};

// A frame over objects with three components each; reports the cost per component update.
void BM_FrameEmptyUpdates(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  World world;
  for (int i = 0; i < objects; ++i) {
    GameObject* go = world.CreateGameObject("O");
    go->AddComponent<Empty>();
    go->AddComponent<Empty>();
    go->AddComponent<Empty>();
  }
  world.Step(1.0 / 60.0);  // Start pass
  for (auto _ : state) world.Step(1.0 / 60.0);
  const double updates = 3.0 * objects;
  state.counters["ns_per_component"] =
      benchmark::Counter(updates * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // Each component gets FixedUpdate (most frames), Update and LateUpdate calls; the counter
  // above charges the whole frame to the Update calls, so it is an upper bound.
}
BENCHMARK(BM_FrameEmptyUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);

Task WaitOneFrameForever() {
  for (;;) co_await NextFrame();
}

class Host : public Behaviour {};

// 10,000 tasks each resumed once per frame.
void BM_ResumeWaitingTasks(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  World world;
  Host* host = world.CreateGameObject("Host")->AddComponent<Host>();
  for (int i = 0; i < tasks; ++i) host->StartCoroutine(WaitOneFrameForever());
  world.Step(1.0 / 60.0);
  for (auto _ : state) world.tasks().ResumeReady(), world.time().frameCount++;
}
BENCHMARK(BM_ResumeWaitingTasks)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 10,000 tasks waiting on a timer that is not due: the cost of checking them.
Task WaitLong() { co_await WaitForSeconds(1e6); }

void BM_CheckSleepingTasks(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  World world;
  for (int i = 0; i < tasks; ++i) world.StartTask(WaitLong());
  world.Step(1.0 / 60.0);
  for (auto _ : state) world.tasks().ResumeReady(), world.time().frameCount++;
}
BENCHMARK(BM_CheckSleepingTasks)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
