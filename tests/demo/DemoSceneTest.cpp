#include <cmath>

#include <gtest/gtest.h>

#include "demo/DemoGate.h"
#include "demo/DemoPatrol.h"
#include "demo/DemoTypes.h"
#include "engine/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/StateDump.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

// The shipped demo: walkers patrol between two islands, round a hut and through a trigger gate.
TEST(DemoScene, WalkersGoRoundTheHutAndThroughTheGate) {
  RegisterEngineTypes();
  demo::RegisterDemoTypes();
  Assets::SetDataRoot(SALVAGE_DATA_DIR);
  World world;
  World::SetCurrent(&world);
  PhysicsWorld physics(world);
  NavigationWorld navigation(world);
  SceneManager scenes(world);
  SceneLoadResult result = scenes.LoadScene("Demo");
  ASSERT_TRUE(result) << result.error;

  auto walkers = world.FindObjectsOfType<demo::DemoPatrol>();
  ASSERT_EQ(walkers.size(), 3u);
  auto* gate = world.FindObjectOfType<demo::DemoGate>();
  ASSERT_NE(gate, nullptr);
  GameObject* hut = world.Find("Hut");
  ASSERT_NE(hut, nullptr);
  const glm::vec3 hutCenter = hut->transform()->position();

  std::vector<int> firstTarget;
  for (auto* w : walkers) firstTarget.push_back(w->next());
  for (int frame = 0; frame < 60 * 40; ++frame) {
    world.Step(1.0 / 60.0);
    for (auto* w : walkers) {
      glm::vec3 p = w->transform()->position();
      // The hut is 4 x 4; nobody walks through its walls.
      ASSERT_FALSE(std::fabs(p.x - hutCenter.x) < 2.0f && std::fabs(p.z - hutCenter.z) < 2.0f)
          << w->gameObject()->name() << " inside the hut on frame " << frame;
      ASSERT_TRUE(w->GetComponent<NavMeshAgent>()->isOnNavMesh()) << w->gameObject()->name();
    }
  }
  for (size_t i = 0; i < walkers.size(); ++i)
    EXPECT_TRUE(walkers[i]->laps() > 0 || walkers[i]->next() != firstTarget[i])
        << walkers[i]->gameObject()->name();
  EXPECT_GE(gate->entered(), 3);
  EXPECT_GE(gate->inside(), 0);
  EXPECT_LE(gate->inside(), 3);
}

// A run is reproduced by its seed: two runs of the demo give the same state, bit for bit.
std::string RunDemo(uint64_t seed, int frames) {
  RegisterEngineTypes();
  demo::RegisterDemoTypes();
  Assets::SetDataRoot(SALVAGE_DATA_DIR);
  World world;
  World::SetCurrent(&world);
  world.random().Seed(seed);
  PhysicsWorld physics(world);
  NavigationWorld navigation(world);
  SceneManager scenes(world);
  if (!scenes.LoadScene("Demo")) return "load failed";
  for (int i = 0; i < frames; ++i) world.Step(1.0 / 60.0);
  std::string state = DumpWorld(world).dump();
  World::SetCurrent(nullptr);
  return state;
}

TEST(DemoScene, TheSameSeedReproducesTheRunExactly) {
  const std::string first = RunDemo(7, 600);
  const std::string second = RunDemo(7, 600);
  ASSERT_NE(first, "load failed");
  EXPECT_EQ(first, second);
  // The state really moves: a shorter run ends elsewhere.
  EXPECT_NE(first, RunDemo(7, 300));
}

}  // namespace
