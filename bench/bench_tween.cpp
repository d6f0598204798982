// Tween system cost per frame: N transforms, each with a running move tween (endless yoyo, so
// none ends during the run). Build optimised: cmake --preset bench && cmake --build --preset bench,
// then build/bench/bench/bench_tween.
#include <benchmark/benchmark.h>
#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

void MakeMovers(engine::World& world, int count) {
  for (int i = 0; i < count; ++i) {
    engine::Transform* t = world.CreateGameObject("Mover")->transform();
    float f = static_cast<float>(i);
    engine::TweenMove(t, glm::vec3(f, 1.0f, -f), 0.5f + 0.001f * f)
        .SetEase(engine::Ease::OutBack)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
}

// The tween pass alone, as the world runs it once per frame.
void BM_TweenUpdateMoves(benchmark::State& state) {
  engine::World world;
  const int count = static_cast<int>(state.range(0));
  MakeMovers(world, count);
  engine::TweenManager& tweens = world.tweens();
  for (auto _ : state) tweens.Update(1.0 / 60.0, 1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenUpdateMoves)->Arg(1000)->Arg(10000);

// Start and finish churn: 1000 short tweens made and played to their end every frame.
void BM_TweenCreateAndComplete(benchmark::State& state) {
  engine::World world;
  engine::Transform* t = world.CreateGameObject("Target")->transform();
  engine::TweenManager& tweens = world.tweens();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) engine::TweenLocalMoveX(t, static_cast<float>(i), 0.0f);
    tweens.Update(1.0 / 60.0, 1.0 / 60.0);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TweenCreateAndComplete);

}  // namespace

BENCHMARK_MAIN();
