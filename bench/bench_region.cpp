// Region measures: one frame of the whole authored Region_1 as a headless run plays it (the game
// booted through its start scene on a save where the home base has opened every island and the
// three shelters keep three survivors each), with the boss out and 300 drops lying on the islands;
// the same at ten times the zombies, survivors, bosses and drops; and the headless fast-forward
// rate, stepping the world at 1/60 s exactly as `--headless --seconds N` does.
//
// The authored region has one spawner per zombie; the bench adds copies of each spawner beside it
// (one more at the game's size, ten per authored one at 10x) so that the crowd is the one the game
// is sized for.
//
//   cmake --preset bench && cmake --build build/bench --target bench_bench_region
//   build/bench/bench/bench_region
// SALVAGE_BENCH_SAVE=DIR keeps the full-region save in DIR (DIR/store.json) for a run of the
// executable: build/bench/src/app/salvage-isles --headless --seconds 600 --data-dir DIR

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "BootRegion.h"
#include "app/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/ui/Screen.h"
#include "game/characters/BigBossSpawnManager.h"
#include "game/characters/Health.h"
#include "game/characters/ItemDrop.h"
#include "game/characters/ResourceSpawner.h"
#include "game/characters/Survivor.h"
#include "game/characters/ZombieResource.h"
#include "game/characters/ZombieResourceBigBoy.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/UserProfileController.h"
#include "game/world/GameManager.h"
#include "game/world/IslandManager.h"
#include "game/world/RegionManager.h"
#include "game/world/ShelterBuilding.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Home base 4 opens island 4, the last; shelters at 3 keep three survivors each.
constexpr int kHomeBaseLevel = 4;
constexpr int kShelterLevel = 3;
constexpr int kShelterIds[] = {6, 7, 8};
constexpr int kDrops = 300;
// By currency id - 1 (brick, silver, gold).
constexpr const char* kSpawnerPrefabs[] = {"prefabs/characters/SpawnerBrick.json",
                                           "prefabs/characters/SpawnerSilver.json",
                                           "prefabs/characters/SpawnerGold.json"};

using benchboot::BootToRegion;
using benchboot::Options;

// A save where every island is open and the shelters are built: played once on an empty profile
// to write the levels, then saved on quit as the game does.
std::filesystem::path savedFolder;

std::filesystem::path FullRegionSave() {
  std::filesystem::path& folder = savedFolder;
  if (!folder.empty()) return folder;
  const char* keep = std::getenv("SALVAGE_BENCH_SAVE");
  folder = keep && *keep ? std::filesystem::path(keep)
                         : std::filesystem::temp_directory_path() /
                               ("salvage-bench-region-" + std::to_string(static_cast<long>(::getpid())));
  std::filesystem::remove_all(folder);
  app::GameSession session(Options(folder));
  if (!BootToRegion(session)) return folder;
  game::UserProfileController* profile = game::DataManager::Instance()->userProfile.Get();
  for (int i = 0; i < kHomeBaseLevel; ++i)
    profile->LevelUpCurrentRegionBuilding(game::RegionManager::kHomeBaseBuildingId);
  profile->SetRegionLevel(kHomeBaseLevel - 1);
  for (int id : kShelterIds)
    for (int i = 0; i < kShelterLevel; ++i) profile->LevelUpCurrentRegionBuilding(id);
  session.Quit();
  return folder;
}

struct RegionCrowd {
  size_t zombies = 0, survivors = 0, bosses = 0, drops = 0;
};

RegionCrowd Count(engine::World& world) {
  RegionCrowd c;
  for (game::ZombieResource* z : world.FindObjectsOfType<game::ZombieResource>()) {
    if (z->GetHealth() && z->GetHealth()->isDeath()) continue;
    if (z->GetComponent<game::ZombieResourceBigBoy>())
      ++c.bosses;
    else
      ++c.zombies;
  }
  c.survivors = world.FindObjectsOfType<game::Survivor>().size();
  c.drops = world.FindObjectsOfType<game::ItemDrop>().size();
  return c;
}

// Fills the loaded region up to `scale` times the game's crowd: more spawners beside the authored
// ones, more survivors from the shelters, bosses and drops lying about the open islands.
void Populate(engine::World& world, int scale) {
  game::RegionManager* region = game::RegionManager::Instance();
  game::GameManager* gm = game::GameManager::Instance();
  engine::Random& random = world.random();
  const int spawnerCopies = 2 * scale - 1;
  for (const engine::Ref<game::IslandManager>& ref : region->listIslandManager) {
    game::IslandManager* island = ref.Get();
    const std::vector<engine::Ref<game::ResourceSpawner>> authored = island->allResourceOnIsland;
    for (const engine::Ref<game::ResourceSpawner>& s : authored) {
      for (int k = 0; k < spawnerCopies; ++k) {
        const glm::vec3 at = island->transform()->position() +
                             glm::vec3(random.Range(-8.0f, 8.0f), 0.0f, random.Range(-8.0f, 8.0f));
        engine::GameObject* go = engine::Instantiate(kSpawnerPrefabs[(s->idcurrency - 1) % 3], at,
                                                     glm::quat(1, 0, 0, 0), s->transform()->parent());
        auto* copy = go->GetComponent<game::ResourceSpawner>();
        copy->zombieHealth = s->zombieHealth;
        copy->rangeMove = s->rangeMove;
        copy->Initialization(island);
        copy->SetAmountResourceBaseQuantity(island->baseResourceQuantity);
        island->allResourceOnIsland.emplace_back(copy);
        copy->CheckForSpawnZombie(random.Range(0.1f, 1.0f));
      }
    }
  }
  for (game::ShelterBuilding* shelter : world.FindObjectsOfType<game::ShelterBuilding>())
    for (int k = 1; k < scale; ++k)
      for (int n = 0; n < shelter->amountSurvivor; ++n) shelter->SpawnSurvivor();
  if (auto* bosses = world.FindObjectOfType<game::BigBossSpawnManager>())
    for (int k = 0; k < scale; ++k) bosses->SpawnBoss();
  const game::CURRENCY_TYPE kinds[] = {game::CURRENCY_TYPE::BRICK, game::CURRENCY_TYPE::SILVER,
                                       game::CURRENCY_TYPE::GOLD};
  const int islands = static_cast<int>(region->listIslandManager.size());
  for (int i = 0; i < kDrops * scale; ++i) {
    const glm::vec3 at = region->listIslandManager[i % islands]->transform()->position() +
                         glm::vec3(random.Range(-10.0f, 10.0f), 0.0f, random.Range(-10.0f, 10.0f));
    auto* drop = gm->SpawnComponent<game::ItemDrop>(game::PoolEnumIndex::ITEM_DROP, at);
    if (!drop) break;
    drop->SetValue(static_cast<int>(kinds[i % 3]), 1);
    drop->OnShow();
  }
}

void SetCounters(benchmark::State& state, const RegionCrowd& c) {
  state.counters["zombies"] = static_cast<double>(c.zombies);
  state.counters["survivors"] = static_cast<double>(c.survivors);
  state.counters["bosses"] = static_cast<double>(c.bosses);
  state.counters["drops"] = static_cast<double>(c.drops);
}

// One 1/60 s frame of the full region, at 1x and 10x the crowd. "game_s_per_wall_s" is the
// fast-forward rate at that size.
void BM_RegionFrame(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  engine::Log::SetMinLevel(engine::LogLevel::Error);
  const std::filesystem::path save = FullRegionSave();
  {
    app::GameSession session(Options(save));
    if (!BootToRegion(session)) {
      state.SkipWithError("the region did not load");
      return;
    }
    engine::World& world = session.world();
    Populate(world, scale);
    for (int i = 0; i < 600; ++i) world.Step(kFrame);  // zombies risen, every survivor out
    const RegionCrowd before = Count(world);
    for (auto _ : state) world.Step(kFrame);
    SetCounters(state, before);
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(kFrame, benchmark::Counter::kIsIterationInvariantRate);
  }
  engine::Log::SetMinLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_RegionFrame)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// Ten game minutes of the full region (no extra crowd: what a headless run of the save does),
// stepped as the headless runner steps at `--frame-time 1/N` (second argument N: 60, the default
// step, or 10, the coarsest fast-forward); the figure is game seconds per wall second.
void BM_RegionFastForward(benchmark::State& state) {
  engine::Log::SetMinLevel(engine::LogLevel::Error);
  const std::filesystem::path save = FullRegionSave();
  const double seconds = static_cast<double>(state.range(0));
  const double frame = 1.0 / static_cast<double>(state.range(1));
  double wall = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      app::GameSession session(Options(save));
      if (!BootToRegion(session)) {
        state.SkipWithError("the region did not load");
        break;
      }
      engine::World& world = session.world();
      state.ResumeTiming();
      const auto t0 = std::chrono::steady_clock::now();
      const auto frames = static_cast<int64_t>(std::llround(seconds / frame));
      for (int64_t i = 0; i < frames; ++i) world.Step(frame);
      wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      state.PauseTiming();
      SetCounters(state, Count(world));
    }
    state.ResumeTiming();
  }
  state.counters["game_s_per_wall_s"] = seconds * static_cast<double>(state.iterations()) / wall;
  engine::Log::SetMinLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_RegionFastForward)
    ->Args({600, 60})
    ->Args({600, 10})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  engine::Screen::SetSize(1080, 1920);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!savedFolder.empty() && !std::getenv("SALVAGE_BENCH_SAVE")) std::filesystem::remove_all(savedFolder);
  return 0;
}
