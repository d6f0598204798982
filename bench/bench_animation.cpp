// Cost of evaluating the animators of a busy scene: 200 animators playing data/animators/Test.json,
// a third of them running (their clips fire events), with an event receiver on each model child.
// Target: one frame's evaluation of all 200 under 0.1 ms in an optimised build.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class CountEvents : public Behaviour, public AnimationEventReceiver {
 public:
  void OnAnimationEvent(const std::string& name) override { count += static_cast<int>(name.size() > 0); }
  int count = 0;
};

struct Scene {
  World world;
  std::vector<Animator*> animators;

  explicit Scene(int count) {
    auto controller = AnimatorController::LoadFile(std::string(SALVAGE_DATA_DIR) + "/animators/Test.json");
    if (!controller) return;
    for (int i = 0; i < count; ++i) {
      GameObject* go = world.CreateGameObject("Zombie");
      auto* animator = go->AddComponent<Animator>();
      animator->SetController(controller);
      world.CreateGameObject("Model", go->transform())->AddComponent<CountEvents>();
      // Spread the clips' phases so events fall on different frames.
      const float phase = static_cast<float>(i) / static_cast<float>(count);
      if (i % 3 == 0) {
        animator->SetFloat("Speed", 1.0f);
        animator->Play("Run", phase);
      } else {
        animator->Play("Idle", phase);
      }
      animators.push_back(animator);
    }
  }
};

// AnimationSystem::Evaluate alone: what the frame's AfterUpdate phase spends on animation.
void BM_Evaluate(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  if (scene.animators.empty()) {
    state.SkipWithError("data/animators/Test.json did not load");
    return;
  }
  AnimationSystem& system = scene.world.EnsureService<AnimationSystem>();
  for (auto _ : state) system.Evaluate(1.0 / 60.0, 1.0 / 60.0);
  state.counters["ns_per_animator"] =
      benchmark::Counter(static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Evaluate)->Arg(200)->Unit(benchmark::kMicrosecond);

// The same with what game code typically does each frame: a float and a bool set by hash.
void BM_EvaluateWithParameterWrites(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  if (scene.animators.empty()) {
    state.SkipWithError("data/animators/Test.json did not load");
    return;
  }
  AnimationSystem& system = scene.world.EnsureService<AnimationSystem>();
  const int moveMultiple = Animator::StringToHash("MoveMultiple");
  const int grounded = Animator::StringToHash("IsGrounded");
  for (auto _ : state) {
    for (Animator* a : scene.animators) {
      a->SetFloat(moveMultiple, 1.0f);
      a->SetBool(grounded, true);
    }
    system.Evaluate(1.0 / 60.0, 1.0 / 60.0);
  }
}
BENCHMARK(BM_EvaluateWithParameterWrites)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
