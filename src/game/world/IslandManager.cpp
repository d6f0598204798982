#include "game/world/IslandManager.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/characters/Player.h"
#include "game/characters/ResourceSpawner.h"
#include "game/characters/ZombieResource.h"
#include "game/world/BaseBuilding.h"
#include "game/world/GameManager.h"
#include "game/world/PoolEnumIndex.h"
#include "game/world/RegionManager.h"

namespace game {

void IslandManager::Init() {
  _isInit = true;
  allResourceOnIsland.clear();
  for (ResourceSpawner* spawner : gameObject()->GetComponentsInChildren<ResourceSpawner>(false))
    allResourceOnIsland.emplace_back(spawner);
  arrayBuildings.clear();
  for (BaseBuilding* building : gameObject()->GetComponentsInChildren<BaseBuilding>(false))
    arrayBuildings.emplace_back(building);
  for (const engine::Ref<ResourceSpawner>& ref : allResourceOnIsland) {
    ResourceSpawner* spawner = ref.Get();
    spawner->Initialization(this);
    spawner->SetAmountResourceBaseQuantity(baseResourceQuantity);
  }
  for (const engine::Ref<BaseBuilding>& ref : arrayBuildings) ref.Get()->Initialization(this);
  if (GameManager* driver = GameManager::Instance())
    if (MiniPool* pool = driver->GetPoolByIndex(PoolEnumIndex::BOOSTER_ITEM)) _poolBooster = pool;
}

void IslandManager::SetActiveIsland(bool isActive) {
  if (!isActive) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  engine::Random& random = world()->random();
  for (const engine::Ref<ResourceSpawner>& ref : allResourceOnIsland) {
    ResourceSpawner* spawner = ref.Get();
    if (!spawner) continue;
    const float r = random.Range(kReopenDelayMin, kReopenDelayMax);
    if (!spawner->isZombieLiving) spawner->CheckForSpawnZombie(r);
  }
  CheckBuildingUnlock();
  for (const engine::Ref<BaseBuilding>& ref : arrayBuildings)
    if (BaseBuilding* building = ref.Get(); building && building->IsShowing) building->UpdateSkin();
}

void IslandManager::CheckBuildingUnlock() {
  for (const engine::Ref<BaseBuilding>& ref : arrayBuildings)
    if (BaseBuilding* building = ref.Get()) building->CheckForShow();
}

glm::vec3 IslandManager::GetRandomPositionSpawnBigBoy() {
  if (allSpawnPosAvailable.empty()) return glm::vec3(0.0f);
  const int index = world()->random().Range(0, static_cast<int>(allSpawnPosAvailable.size()));
  return allSpawnPosAvailable[static_cast<std::size_t>(index)];
}

void IslandManager::AddZombieToList(ZombieResource* zombie) {
  if (!zombie) return;
  const auto listed =
      std::find_if(allLivingZombieResource.begin(), allLivingZombieResource.end(),
                   [zombie](const engine::Ref<ZombieResource>& z) { return z.Get() == zombie; });
  if (listed == allLivingZombieResource.end()) allLivingZombieResource.emplace_back(zombie);
}

void IslandManager::RemoveZombieFromList(ZombieResource* zombie) {
  if (!zombie) return;
  std::erase_if(allLivingZombieResource,
                [zombie](const engine::Ref<ZombieResource>& z) { return z.Get() == zombie || !z.Get(); });
  DropCheck(zombie->transform()->position());
}

void IslandManager::WarningThatAPlayerAttackHere(engine::Transform* target) {
  if (!target) return;
  const glm::vec3 at = target->position();
  for (const engine::Ref<ZombieResource>& ref : allLivingZombieResource) {
    ZombieResource* zombie = ref.Get();
    if (!zombie || zombie->Target) continue;
    if (glm::distance(zombie->transform()->position(), at) <= kAlarmRadius) zombie->SetTarget(target);
  }
}

engine::Transform* IslandManager::GetRandomTarget(const std::vector<CURRENCY_TYPE>& allType) {
  std::vector<ZombieResource*> candidates;
  for (const engine::Ref<ZombieResource>& ref : allLivingZombieResource) {
    ZombieResource* zombie = ref.Get();
    if (!zombie) continue;
    if (allType.empty() || std::find(allType.begin(), allType.end(), zombie->CurrencyHold) != allType.end())
      candidates.push_back(zombie);
  }
  if (candidates.empty()) return nullptr;
  const int index = world()->random().Range(0, static_cast<int>(candidates.size()));
  return candidates[static_cast<std::size_t>(index)]->transform();
}

void IslandManager::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->gameObject()->GetComponent<Player>()) return;
  if (RegionManager* region = RegionManager::Instance()) region->SetCurrentIsLand(this);
}

void IslandManager::DropCheck(const glm::vec3& position) { (void)position; }

}  // namespace game
