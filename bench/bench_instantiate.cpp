// Cost of cloning (Instantiate of a prefab), of loading a scene file and of dumping it.
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Prefab.h"
#include "engine/data/Reflection.h"
#include "engine/data/StateDump.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

class Walker : public Behaviour {
 public:
  ENGINE_COMPONENT(Walker, Behaviour)
  float speed = 1.0f;
  glm::vec3 heading{0.0f, 0.0f, 1.0f};
  std::vector<int> path;
  Ref<GameObject> _target;
  static void Reflect(TypeBuilder<Walker>& t) {
    t.Field("speed", &Walker::speed)
        .Field("heading", &Walker::heading)
        .Field("path", &Walker::path)
        .Field("_target", &Walker::_target);
  }
};

void Register() {
  RegisterEngineTypes();
  TypeRegistry::Register<Walker>();
}

// An object entry with `children` children, each with a Walker pointing at the root.
nlohmann::json Entry(const std::string& name, int children) {
  nlohmann::json e = {{"name", name},
                      {"id", name},
                      {"transform", {{"position", {1, 2, 3}}, {"rotation", {0, 45, 0}}}},
                      {"components", nlohmann::json::array()},
                      {"children", nlohmann::json::array()}};
  for (int i = 0; i < children; ++i)
    e["children"].push_back(
        {{"name", name + "/" + std::to_string(i)},
         {"components",
          {{{"type", "Walker"},
            {"fields", {{"speed", i}, {"path", {1, 2, 3, 4}}, {"_target", {{"ref", name}}}}}}}}});
  return e;
}

// One clone of a prefab of 1 + N objects (N Walkers with references inside the prefab).
void BM_InstantiatePrefab(benchmark::State& state) {
  Register();
  const int children = static_cast<int>(state.range(0));
  std::string error;
  std::shared_ptr<Prefab> prefab = Prefab::Build(Entry("Root", children), "bench prefab", error);
  if (!prefab) {
    state.SkipWithError(error.c_str());
    return;
  }
  World world;
  int made = 0;
  for (auto _ : state) {
    GameObject* copy = Instantiate(prefab.get());
    benchmark::DoNotOptimize(copy);
    if (++made % 64 == 0) {
      state.PauseTiming();
      world.UnloadScene(world.activeScene());
      world.Step(1.0 / 60.0);
      state.ResumeTiming();
    }
  }
  state.counters["objects_per_second"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * (children + 1), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InstantiatePrefab)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// Loading a scene of 10 roots with N children each from JSON text (parse, build, wake).
void BM_LoadScene(benchmark::State& state) {
  Register();
  const int children = static_cast<int>(state.range(0));
  nlohmann::json scene = {{"objects", nlohmann::json::array()}};
  for (int r = 0; r < 10; ++r) scene["objects"].push_back(Entry("R" + std::to_string(r), children));
  const std::string text = scene.dump();
  World world;
  SceneManager scenes(world);
  for (auto _ : state) {
    SceneLoadResult result = scenes.LoadSceneFromJson("Bench", text);
    if (!result) state.SkipWithError(result.error.c_str());
    state.PauseTiming();
    world.Step(1.0 / 60.0);  // frees the scene the single load replaced
    state.ResumeTiming();
  }
  state.counters["objects_per_second"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * 10 * (children + 1), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoadScene)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// A state dump of the same scene, as a determinism hash would take it.
void BM_DumpScene(benchmark::State& state) {
  Register();
  nlohmann::json scene = {{"objects", nlohmann::json::array()}};
  for (int r = 0; r < 10; ++r) scene["objects"].push_back(Entry("R" + std::to_string(r), 100));
  World world;
  SceneManager scenes(world);
  SceneLoadResult result = scenes.LoadSceneFromJson("Bench", scene.dump());
  if (!result) {
    state.SkipWithError(result.error.c_str());
    return;
  }
  for (auto _ : state) {
    std::string text = DumpScene(*world.GetScene(result.sceneHandle)).dump();
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_DumpScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
