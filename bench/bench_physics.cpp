// Cost of the trigger service: a physics step over moving trigger colliders.
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// Counts trigger callbacks so that the work is not optimised away and shows in the counters.
class Counter : public Behaviour {
 public:
  static inline int64_t events = 0;
  void OnTriggerEnter(Collider*) override { ++events; }
  void OnTriggerExit(Collider*) override { ++events; }
};

// A game-like scene on a 120 x 120 island: `movers` kinematic trigger spheres (bullets, the
// player, enemies) circling around their own centres, and 60 static solid boxes (buildings,
// walls) and 40 static trigger boxes (building ranges, pick-ups).
struct Scene {
  World world;
  PhysicsWorld physics{world};
  std::vector<Transform*> movers;
  std::vector<glm::vec3> centres;
  std::vector<float> phases;
  float angle = 0.0f;

  explicit Scene(int moverCount) {
    Random& rnd = world.random();
    for (int i = 0; i < 100; ++i) {
      GameObject* go = world.CreateGameObject("Static");
      go->transform()->SetPosition(glm::vec3(rnd.Range(-60.0f, 60.0f), 0.0f, rnd.Range(-60.0f, 60.0f)));
      go->transform()->SetEulerAngles(glm::vec3(0.0f, rnd.Range(0.0f, 90.0f), 0.0f));
      auto* box = go->AddComponent<BoxCollider>();
      box->size = glm::vec3(rnd.Range(2.0f, 6.0f), 3.0f, rnd.Range(2.0f, 6.0f));
      box->isTrigger = i >= 60;
      go->AddComponent<Counter>();
    }
    for (int i = 0; i < moverCount; ++i) {
      GameObject* go = world.CreateGameObject("Mover");
      glm::vec3 c(rnd.Range(-60.0f, 60.0f), 0.5f, rnd.Range(-60.0f, 60.0f));
      go->transform()->SetPosition(c);
      auto* sphere = go->AddComponent<SphereCollider>();
      sphere->radius = i % 10 == 0 ? 1.0f : 0.25f;
      sphere->isTrigger = true;
      go->AddComponent<Rigidbody>()->isKinematic = true;
      go->AddComponent<Counter>();
      movers.push_back(go->transform());
      centres.push_back(c);
      phases.push_back(rnd.Range(0.0f, 6.28f));
    }
  }

  void Move() {
    angle += 0.05f;
    for (size_t i = 0; i < movers.size(); ++i) {
      float a = angle + phases[i];
      movers[i]->SetPosition(centres[i] + glm::vec3(6.0f * std::cos(a), 0.0f, 6.0f * std::sin(a)));
    }
  }
};

// The physics step alone (rigidbody moves, shapes, broad and narrow phase, events), after the
// movers were moved the way behaviours move them in FixedUpdate.
void BM_PhysicsStepMovingTriggers(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  Scene scene(static_cast<int>(state.range(0)));
  for (int i = 0; i < 10; ++i) {
    scene.Move();
    scene.physics.Simulate(0.02f);
  }
  Counter::events = 0;
  size_t contacts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.Move();
    state.ResumeTiming();
    scene.physics.Simulate(0.02f);
    contacts += scene.physics.ContactCount();
  }
  const double steps = static_cast<double>(state.iterations());
  state.counters["contacts"] = static_cast<double>(contacts) / steps;
  state.counters["callbacks_per_step"] = static_cast<double>(Counter::events) / steps;
}
BENCHMARK(BM_PhysicsStepMovingTriggers)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Moving and stepping together, without the timer pauses (which cost more than they measure
// at this size): the figure the 0.2 ms target is checked against is this one minus the move.
void BM_MoveAndPhysicsStep(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  Scene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    scene.Move();
    scene.physics.Simulate(0.02f);
  }
}
BENCHMARK(BM_MoveAndPhysicsStep)->Arg(300)->Unit(benchmark::kMicrosecond);

// Only the move, to subtract from the one above.
void BM_MoveOnly(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  Scene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    scene.Move();
    benchmark::DoNotOptimize(scene.movers.front()->position());
  }
}
BENCHMARK(BM_MoveOnly)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
