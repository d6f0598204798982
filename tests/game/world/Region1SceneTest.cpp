// The authored first region as the game loads it: its islands, the buildings of its table, what
// each island holds, and that every building is reached from the start point over the bridges.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Instantiate.h"
#include "engine/navigation/NavGround.h"
#include "engine/navigation/NavPath.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "game/characters/ResourceSpawner.h"
#include "game/characters/WeaponStats.h"
#include "game/characters/ZombieResourceBigBoy.h"
#include "game/world/BaseBuilding.h"
#include "game/world/IslandManager.h"
#include "game/world/RegionData.h"
#include "game/world/RegionManager.h"
#include "game/world/TriggerArea.h"

namespace game {
namespace {

constexpr int kIslands = 5;
constexpr float kZombieRadius = 0.5f;

class Region1SceneTest : public ::testing::Test {
 protected:
  Region1SceneTest() : scenes(world), physics(world), nav(world) {
    engine::World::SetCurrent(&world);
    RegisterGameTypes();
    engine::Assets::SetDataRoot(SALVAGE_DATA_DIR);
  }
  ~Region1SceneTest() override { engine::Assets::Clear(); }

  void SetUp() override {
    const engine::SceneLoadResult loaded = scenes.LoadScene("Region_1");
    ASSERT_TRUE(loaded) << loaded.error;
    region = RegionManager::Instance();
    ASSERT_NE(region, nullptr);
    ASSERT_NE(region->GetRegionData(), nullptr);
    ASSERT_EQ(region->listIslandManager.size(), static_cast<size_t>(kIslands));
    for (int i = 0; i < kIslands; ++i) {
      ASSERT_TRUE(region->listIslandManager[i]) << "island " << i;
      islands.push_back(region->listIslandManager[i]->gameObject());
    }
  }

  // The index of the island `go` lies on, or -1.
  int IslandOf(const engine::GameObject* go) const {
    for (const engine::Transform* t = go->transform(); t; t = t->parent())
      for (int i = 0; i < kIslands; ++i)
        if (t->gameObject() == islands[i]) return i;
    return -1;
  }

  // Whether the salvager can walk from the start point into the building's construction-site box.
  bool Reachable(const BaseBuilding* building) {
    const TriggerArea* area = building->gameObject()->GetComponentInChildren<TriggerArea>(true);
    if (!area) return false;
    const engine::Transform* t = area->transform();
    const glm::vec3 from = region->StartPoint()->position();
    // Any walkable point inside the box will do: try a ring of points just inside its edge.
    for (float fx : {-0.45f, 0.0f, 0.45f})
      for (float fz : {-0.45f, 0.0f, 0.45f}) {
        const glm::vec3 local =
            area->centerLock + glm::vec3(fx * area->sizeLock.x, 0.0f, fz * area->sizeLock.z);
        const glm::vec3 to = t->TransformPoint(glm::vec3(local.x, 0.0f, local.z));
        engine::NavPath path;
        if (nav.CalculatePath(from, to, path) && path.status == engine::NavPathStatus::Complete) return true;
      }
    return false;
  }

  engine::World world;
  engine::SceneManager scenes;
  engine::PhysicsWorld physics;
  engine::NavigationWorld nav;
  RegionManager* region = nullptr;
  std::vector<engine::GameObject*> islands;
};

TEST_F(Region1SceneTest, EveryBuildingOfTheTableStandsOnceOnTheIslandItsConditionOpens) {
  std::map<int, int> count;
  for (const BaseBuilding* building : world.FindObjectsOfType<BaseBuilding>(true)) {
    ++count[building->id];
    const int island = IslandOf(building->gameObject());
    ASSERT_GE(island, 0) << "building " << building->id << " lies on no island";
    // Shown from the home-base level that opens its island on (the home base itself always).
    int homeLevel = 0;
    for (const auto& condition : building->listRequirement)
      if (condition.id == 1) homeLevel = std::max(homeLevel, condition.level);
    EXPECT_GE(homeLevel, island) << "building " << building->id << " would show on a closed island";
    EXPECT_FALSE(building->listMeshPerlevel.empty()) << building->id;
    EXPECT_TRUE(building->_meshFilter) << building->id;
    ASSERT_NE(building->gameObject()->GetComponentInChildren<TriggerArea>(true), nullptr) << building->id;
  }
  for (const BuildingData& data : region->GetRegionData()->BuildingDatas) {
    EXPECT_EQ(count[data.id], 1) << "building " << data.id;
    count.erase(data.id);
  }
  EXPECT_TRUE(count.empty()) << "a building the table does not know, id " << count.begin()->first;
  ASSERT_NE(region->StartPoint(), nullptr);
  EXPECT_EQ(IslandOf(region->StartPoint()->gameObject()), -1);
}

TEST_F(Region1SceneTest, EachIslandHasItsGroundTriggerSpawnersLootAndBoss) {
  nav.Rebuild();
  const engine::AssetRef<WeaponStats> pan = engine::Assets::Load<WeaponStats>("weapons/Pan.json");
  ASSERT_TRUE(pan);
  std::vector<int> spawners(kIslands, 0);
  for (const ResourceSpawner* spawner : world.FindObjectsOfType<ResourceSpawner>(true)) {
    const int island = IslandOf(spawner->gameObject());
    ASSERT_GE(island, 0) << spawner->gameObject()->name();
    ++spawners[island];
  }
  for (int i = 0; i < kIslands; ++i) {
    engine::GameObject* island = islands[i];
    EXPECT_NE(island->GetComponent<engine::NavGround>(), nullptr) << i;
    const engine::BoxCollider* trigger = island->GetComponent<engine::BoxCollider>();
    ASSERT_NE(trigger, nullptr) << i;
    EXPECT_TRUE(trigger->isTrigger) << i;
    EXPECT_GE(spawners[i], 4) << "island " << i;
    // The boss appears on the island's own ground and carries a currency the island drops, so its
    // drops have a quantity.
    const IslandManager* manager = region->listIslandManager[i].Get();
    ASSERT_FALSE(manager->allSpawnPosAvailable.empty()) << "island " << i;
    for (const glm::vec3& at : manager->allSpawnPosAvailable)
      EXPECT_TRUE(nav.SamplePosition(at, 0.1f).has_value()) << "island " << i << " boss point off the ground";
    const engine::AssetRef<engine::Prefab> boss = region->GetBigBoyByIndexMap(i);
    ASSERT_TRUE(boss) << "island " << i;
    engine::GameObject* made = engine::Instantiate(boss.Get());
    const ZombieResourceBigBoy* bigBoy = made->GetComponent<ZombieResourceBigBoy>();
    ASSERT_NE(bigBoy, nullptr);
    EXPECT_GT(manager->baseResourceQuantity.GetValueTypeCurrency(bigBoy->CurrencyHold), 0) << "island " << i;
    // Every spawner's currency is one the island drops, and its zombie never wanders into a
    // building's box (the salvager's pan rests in there, so such a zombie could not be fought).
    for (const ResourceSpawner* spawner : island->GetComponentsInChildren<ResourceSpawner>(true)) {
      const std::string name = "island " + std::to_string(i) + " " + spawner->gameObject()->name();
      EXPECT_GT(
          manager->baseResourceQuantity.GetValueTypeCurrency(static_cast<CURRENCY_TYPE>(spawner->idcurrency)),
          0)
          << name;
      const glm::vec3 at = spawner->transform()->position();
      // An idle salvager at the start does not farm: no zombie wanders into the pan's reach there.
      const glm::vec3 start = region->StartPoint()->position();
      EXPECT_GT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(start.x, start.z)),
                spawner->rangeMove + kZombieRadius + pan->rangeAttack)
          << name << " comes within reach of the start";
      for (const TriggerArea* area : island->GetComponentsInChildren<TriggerArea>(true)) {
        const glm::vec3 center = area->transform()->TransformPoint(area->centerLock);
        const glm::vec2 outside(std::max(std::abs(at.x - center.x) - area->sizeLock.x / 2, 0.0f),
                                std::max(std::abs(at.z - center.z) - area->sizeLock.z / 2, 0.0f));
        EXPECT_GT(glm::length(outside), spawner->rangeMove + kZombieRadius)
            << name << " wanders into " << area->transform()->parent()->gameObject()->name();
      }
    }
  }
}

// With every island open each building is reached from the start; with only the first ones open,
// the buildings of the closed islands are not (the bridges open with the islands they lead to).
TEST_F(Region1SceneTest, BuildingsAreReachedOverTheBridgesOfOpenIslandsOnly) {
  const std::vector<BaseBuilding*> buildings = world.FindObjectsOfType<BaseBuilding>(true);
  nav.Rebuild();
  for (const BaseBuilding* building : buildings)
    EXPECT_TRUE(Reachable(building)) << "building " << building->id << " on island "
                                     << IslandOf(building->gameObject());
  for (int open = 1; open < kIslands; ++open) {
    for (int i = 0; i < kIslands; ++i) islands[i]->SetActive(i < open);
    nav.Rebuild();
    for (const BaseBuilding* building : buildings) {
      const int island = IslandOf(building->gameObject());
      if (island < open) {
        EXPECT_TRUE(Reachable(building)) << "building " << building->id << " with " << open << " open";
      } else {
        EXPECT_FALSE(Reachable(building)) << "building " << building->id << " with " << open << " open";
      }
    }
  }
}

}  // namespace
}  // namespace game
