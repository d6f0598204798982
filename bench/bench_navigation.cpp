// Navigation: rebuilding the walkable surface of a four-island region, path queries across it,
// and the per-frame cost of 100 walking agents.
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationWorld.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const glm::vec2 kIslands[4] = {{0, 0}, {40, 0}, {0, 40}, {40, 40}};

// Four islands of 30 x 30 units in a square, 10 units of water between them, joined in a ring by
// bridges 3 units wide (two of them slanted), and 20 buildings of 1..5 units turned at random.
void BuildRegion(NavigationWorld& nav) {
  Random random(11);
  for (const glm::vec2& c : kIslands) nav.AddGround(NavGroundShape::Box({c.x, 0, c.y}, {30, 30}));
  nav.AddGround(NavGroundShape::Bridge({14, 0, 2}, {26, 0, 2}, 3));
  nav.AddGround(NavGroundShape::Bridge({14, 0, 38}, {26, 0.5f, 42}, 3));
  nav.AddGround(NavGroundShape::Bridge({-2, 0, 14}, {-2, 0, 26}, 3));
  nav.AddGround(NavGroundShape::Bridge({42, 0, 14}, {38, 0.5f, 26}, 3));
  for (int i = 0; i < 20; ++i) {
    const glm::vec2 c = kIslands[i % 4] + glm::vec2(random.Range(-10.0f, 10.0f), random.Range(-10.0f, 10.0f));
    nav.AddObstacle(NavObstacleBox::Make({c.x, 0, c.y}, {random.Range(1.0f, 5.0f), random.Range(1.0f, 5.0f)},
                                         random.Range(0.0f, 90.0f)));
  }
}

glm::vec3 RandomSurfacePoint(NavigationWorld& nav, Random& random) {
  for (;;) {
    const glm::vec3 p(random.Range(-15.0f, 55.0f), 0, random.Range(-15.0f, 55.0f));
    if (nav.grid().IsOnSurface(p)) return p;
  }
}

void BM_RebuildFourIslands(benchmark::State& state) {
  LogCapture quiet;
  World world;
  NavigationWorld nav(world);
  BuildRegion(nav);
  nav.Rebuild();
  for (auto _ : state) {
    nav.Rebuild();
    benchmark::DoNotOptimize(nav.grid().walkableCount());
  }
  state.counters["cells"] = nav.grid().cellCount();
  state.counters["walkable"] = nav.grid().walkableCount();
}
BENCHMARK(BM_RebuildFourIslands)->Unit(benchmark::kMillisecond);

// From the far corner of one island to the far corner of the opposite one: around buildings and
// over two bridges.
void BM_PathAcrossRegion(benchmark::State& state) {
  LogCapture quiet;
  World world;
  NavigationWorld nav(world);
  BuildRegion(nav);
  NavPath path;
  const glm::vec3 from(-13, 0, -13), to(53, 0, 53);
  for (auto _ : state) {
    nav.CalculatePath(from, to, path);
    benchmark::DoNotOptimize(path.corners.data());
  }
  state.counters["corners"] = double(path.corners.size());
}
BENCHMARK(BM_PathAcrossRegion)->Unit(benchmark::kMicrosecond);

// Random pairs of points on the surface (and some destinations in the water).
void BM_PathRandomPairs(benchmark::State& state) {
  LogCapture quiet;
  World world;
  NavigationWorld nav(world);
  BuildRegion(nav);
  Random random(5);
  std::vector<std::pair<glm::vec3, glm::vec3>> pairs;
  for (int i = 0; i < 256; ++i)
    pairs.push_back({RandomSurfacePoint(nav, random),
                     glm::vec3(random.Range(-20.0f, 60.0f), 0, random.Range(-20.0f, 60.0f))});
  NavPath path;
  size_t i = 0;
  for (auto _ : state) {
    const auto& p = pairs[i++ % pairs.size()];
    nav.CalculatePath(p.first, p.second, path);
    benchmark::DoNotOptimize(path.corners.data());
  }
}
BENCHMARK(BM_PathRandomPairs)->Unit(benchmark::kMicrosecond);

struct Crowd {
  World world;
  NavigationWorld nav{world};
  Random random{17};
  std::vector<NavMeshAgent*> agents;
  std::vector<glm::vec3> starts;

  explicit Crowd(int count) {
    BuildRegion(nav);
    nav.Rebuild();
    for (int i = 0; i < count; ++i) {
      GameObject* go = world.CreateGameObject("Agent");
      const glm::vec3 p = RandomSurfacePoint(nav, random);
      go->transform()->SetPosition(p);
      NavMeshAgent* a = go->AddComponent<NavMeshAgent>();
      a->angularSpeed = 720.0f;
      a->speed = random.Range(2.5f, 4.5f);
      agents.push_back(a);
      starts.push_back(p);
    }
  }
  // Every agent heads for a point on the island across the region, at least 40 units away.
  void SendAcross() {
    for (size_t i = 0; i < agents.size(); ++i) {
      agents[i]->Warp(starts[i]);
      const glm::vec3 s = starts[i];
      agents[i]->SetDestination({s.x < 20 ? s.x + 40 : s.x - 40, 0, s.z < 20 ? s.z + 40 : s.z - 40});
    }
    // Paths over several frames, as the budget allows.
    while (nav.pendingPathCount() > 0) nav.Step(kFrame);
  }
};

// 100 agents following their paths: one navigation step (steering, moving over the grid,
// turning, writing Transforms), no path searches. Every 600 frames, outside the timing, the
// agents are put back and sent across again.
void BM_AgentsFollowPaths(benchmark::State& state) {
  LogCapture quiet;
  Crowd crowd(static_cast<int>(state.range(0)));
  crowd.SendAcross();
  int frame = 0;
  for (auto _ : state) {
    crowd.nav.Step(kFrame);
    if (++frame % 600 == 0) {
      state.PauseTiming();
      crowd.SendAcross();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_AgentsFollowPaths)->Arg(100)->Unit(benchmark::kMicrosecond);

// 100 agents walking between random points; an agent that arrives asks for a new destination at
// once, so the frame includes the path searches in the proportion a busy crowd needs them.
void BM_AgentsWanderWithRepaths(benchmark::State& state) {
  LogCapture quiet;
  Crowd crowd(static_cast<int>(state.range(0)));
  auto retarget = [&] {
    int asked = 0;
    for (NavMeshAgent* a : crowd.agents) {
      if (a->pathPending() || a->hasPath()) continue;
      a->SetDestination(RandomSurfacePoint(crowd.nav, crowd.random));
      ++asked;
    }
    return asked;
  };
  retarget();
  for (int i = 0; i < 120; ++i) {  // past the first burst of requests
    crowd.nav.Step(kFrame);
    retarget();
  }
  int64_t requests = 0;
  for (auto _ : state) {
    requests += retarget();
    crowd.nav.Step(kFrame);
  }
  state.counters["paths_per_frame"] = benchmark::Counter(double(requests) / double(state.iterations()));
}
BENCHMARK(BM_AgentsWanderWithRepaths)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
