// Combat measures: the closest-target search through the per-layer registry against a plain scan
// of every object, and a whole frame of a busy island (characters fighting, agents walking, drops
// jumping and lying about). Build with the bench preset for meaningful times.

#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Instantiate.h"
#include "engine/navigation/NavGround.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameTypes.h"
#include "game/characters/CharacterMovement.h"
#include "game/characters/CharacterUseWeapon.h"
#include "game/characters/DropItemOnDamage.h"
#include "game/characters/DropSimulator.h"
#include "game/characters/Health.h"
#include "game/characters/ItemDrop.h"
#include "game/foundation/ShaderPropertyCached.h"

namespace {

constexpr int kEnemyLayer = 9;
constexpr int kPlayerLayer = 8;

// 300 damageable characters on the enemy layer spread over 60 × 60 units, among 300 other objects.
struct SearchWorld {
  SearchWorld() {
    engine::World::SetCurrent(&world);
    for (int i = 0; i < 300; ++i) {
      engine::GameObject* go = world.CreateGameObject("Enemy");
      go->SetLayer(kEnemyLayer);
      go->transform()->SetPosition(glm::vec3(static_cast<float>(i % 20) * 3.0f - 30.0f, 0.0f,
                                             static_cast<float>(i / 20) * 4.0f - 30.0f));
      go->AddComponent<game::Health>()->IsAllowDamage = true;
      world.CreateGameObject("Prop")->transform()->SetPosition(glm::vec3(static_cast<float>(i), 0, 0));
    }
    searcher = world.CreateGameObject("Searcher")->transform();
    searcher->SetPosition(glm::vec3(1.0f, 0.0f, 2.0f));
  }
  engine::World world;
  engine::Transform* searcher = nullptr;
};

void BM_TargetSearchRegistry(benchmark::State& state) {
  SearchWorld w;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        game::Health::GetClosetTarget(w.searcher, 5.0f, game::Health::LayerKey(kEnemyLayer)));
  }
}
BENCHMARK(BM_TargetSearchRegistry);

// The same question answered by walking every object of the world.
void BM_TargetSearchPlainScan(benchmark::State& state) {
  SearchWorld w;
  for (auto _ : state) {
    engine::Transform* best = nullptr;
    float bestDistance = 999.0f;
    const glm::vec3 from = w.searcher->position();
    for (const auto& object : w.world.objects()) {
      if (object->layer() != kEnemyLayer || !object->activeInHierarchy()) continue;
      const game::Health* h = object->GetComponent<game::Health>();
      if (!h || !h->IsAllowDamage) continue;
      const float d = glm::distance(from, object->transform()->position());
      if (d <= 5.0f && d <= bestDistance) {
        bestDistance = d;
        best = object->transform();
      }
    }
    benchmark::DoNotOptimize(best);
  }
}
BENCHMARK(BM_TargetSearchPlainScan);

// 60 dummies fighting in pairs (they never die), 9 agents walking across the island, 300 drops
// (half jumping out again and again, half lying on the ground): one frame at 60 fps.
void BM_CombatFrame(benchmark::State& state) {
  game::RegisterGameTypes();
  engine::Assets::SetDataRoot(SALVAGE_DATA_DIR);
  {
    engine::World world;
    engine::World::SetCurrent(&world);
    engine::PhysicsWorld physics(world);
    engine::NavigationWorld nav(world);
    game::ShaderPropertyCached::GetHashIdProperty();
    world.CreateGameObject("Ground")->AddComponent<engine::NavGround>()->size = glm::vec2(60.0f, 60.0f);
    for (int i = 0; i < 60; ++i) {
      engine::GameObject* d = engine::Instantiate("prefabs/characters/Dummy.json");
      const bool left = i % 2 == 0;
      d->SetLayer(left ? kPlayerLayer : kEnemyLayer);
      d->GetComponent<game::CharacterUseWeapon>()->attackLayerMask =
          engine::LayerMask::Of(left ? kEnemyLayer : kPlayerLayer);
      d->transform()->SetPosition(
          glm::vec3(static_cast<float>(i / 2) * 1.8f - 27.0f, 0.0f, left ? -10.0f : -9.0f));
      d->GetComponent<game::Health>()->SetMaxHealth(1000000000, true, false);
      // The fight goes on without bursting into more drops than the 300 below.
      world.Destroy(d->GetComponent<game::DropItemOnDamage>());
    }
    std::vector<game::CharacterMovement*> walkers;
    for (int i = 0; i < 9; ++i) {
      engine::GameObject* a = world.CreateGameObject("Walker");
      a->transform()->SetPosition(glm::vec3(static_cast<float>(i) * 5.0f - 20.0f, 0.0f, 10.0f));
      a->AddComponent<engine::NavMeshAgent>();
      walkers.push_back(a->AddComponent<game::CharacterMovement>());
    }
    std::vector<game::DropSimulator*> jumping;
    for (int i = 0; i < 300; ++i) {
      engine::GameObject* drop = engine::Instantiate("prefabs/items/ItemDrop.json");
      drop->transform()->SetPosition(
          glm::vec3(static_cast<float>(i % 30) - 15.0f, 0.0f, static_cast<float>(i / 30) + 2.0f));
      drop->SetActive(true);
      auto* item = drop->GetComponent<game::ItemDrop>();
      item->SetValue(1, 1);
      item->OnShow();
      if (i % 2 == 0) jumping.push_back(drop->GetComponent<game::DropSimulator>());
    }
    for (int i = 0; i < 120; ++i) world.Step(1.0 / 60.0);
    int frame = 0;
    for (auto _ : state) {
      if (frame % 60 == 0) {
        for (size_t i = 0; i < walkers.size(); ++i)
          walkers[i]->MovePosition(glm::vec3((frame / 60 + static_cast<int>(i)) % 2 == 0 ? 20.0f : -20.0f,
                                             0.0f, 10.0f + static_cast<float>(i)));
        for (game::DropSimulator* d : jumping)
          if (!d->isSimulateJump) d->RandomDrop(0.0f);
      }
      world.Step(1.0 / 60.0);
      ++frame;
    }
    engine::World::SetCurrent(nullptr);
  }
  engine::Assets::Clear();
}
BENCHMARK(BM_CombatFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
