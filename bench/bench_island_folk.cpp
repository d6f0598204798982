// Island folk measures: one frame of an island full of thinking characters (zombies wandering with
// their brains and agents round their spawners, survivors hunting them, the big boss out), at the
// game's size and at ten times as many of everything. Build with the bench preset for meaningful
// times; "game_s_per_wall_s" is the fast-forward rate of a headless run at that size.

#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Instantiate.h"
#include "engine/navigation/NavGround.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameTypes.h"
#include "game/characters/Health.h"
#include "game/characters/ResourceSpawner.h"
#include "game/characters/Survivor.h"
#include "game/characters/ZombieResource.h"
#include "game/foundation/ShaderPropertyCached.h"
#include "game/world/IslandManager.h"

namespace {

// scale × (60 zombies, 9 survivors, 1 boss) on a ground that grows with the crowd.
void BM_IslandFolkFrame(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  game::RegisterGameTypes();
  engine::Assets::SetDataRoot(SALVAGE_DATA_DIR);
  engine::Log::SetMinLevel(engine::LogLevel::Error);
  {
    engine::World world;
    engine::World::SetCurrent(&world);
    engine::PhysicsWorld physics(world);
    engine::NavigationWorld nav(world);
    game::ShaderPropertyCached::GetHashIdProperty();
    const float side = 60.0f * std::sqrt(static_cast<float>(scale));
    world.CreateGameObject("Ground")->AddComponent<engine::NavGround>()->size = glm::vec2(side, side);
    auto* island = world.CreateGameObject("Island")->AddComponent<game::IslandManager>();

    const char* spawners[] = {"prefabs/characters/SpawnerBrick.json", "prefabs/characters/SpawnerSilver.json",
                              "prefabs/characters/SpawnerGold.json"};
    const int zombies = 60 * scale;
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(zombies))));
    const float step = side / static_cast<float>(columns + 1);
    for (int i = 0; i < zombies; ++i) {
      engine::GameObject* go = engine::Instantiate(spawners[i % 3]);
      go->transform()->SetPosition(glm::vec3(static_cast<float>(i % columns + 1) * step - side / 2, 0.0f,
                                             static_cast<float>(i / columns + 1) * step - side / 2));
      auto* spawner = go->GetComponent<game::ResourceSpawner>();
      spawner->zombieHealth = 1000000;  // the fight goes on; no drop bursts without the drop pool
      spawner->Initialization(island);
      spawner->CheckForSpawnZombie(0.1f);
    }
    for (int i = 0; i < 9 * scale; ++i) {
      engine::GameObject* home = world.CreateGameObject("Shelter");
      home->transform()->SetPosition(glm::vec3(static_cast<float>(i % 9) * 4.0f - 16.0f, 0.0f, 0.0f));
      engine::GameObject* go = engine::Instantiate("prefabs/characters/Survivor.json");
      go->transform()->SetPosition(home->transform()->position());
      auto* survivor = go->GetComponent<game::Survivor>();
      survivor->Initialization();
      survivor->SetIslandManager(island);
      survivor->SetBaseTransform(home->transform());
      survivor->SetCurrencyTypeMiner(static_cast<game::CURRENCY_TYPE>(1 + i % 3));
      survivor->SetHealth(1000000);
      survivor->OnRefresh();
    }
    for (int i = 0; i < scale; ++i) {
      engine::GameObject* boss = engine::Instantiate("prefabs/characters/BigBoss.json");
      boss->transform()->SetPosition(glm::vec3(static_cast<float>(i) * 3.0f, 0.0f, side / 4));
      auto* z = boss->GetComponent<game::ZombieResource>();
      z->Initialization();
      z->SetHealth(1200);
      z->SetMoveRange(boss->transform()->position(), 5.0f);
    }
    for (int i = 0; i < 120; ++i) world.Step(1.0 / 60.0);
    for (auto _ : state) world.Step(1.0 / 60.0);
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(1.0 / 60.0, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["zombies_out"] = static_cast<double>(island->allLivingZombieResource.size());
    engine::World::SetCurrent(nullptr);
  }
  engine::Log::SetMinLevel(engine::LogLevel::Info);
  engine::Assets::Clear();
}
BENCHMARK(BM_IslandFolkFrame)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
