/*
 * Runs one island's spawners, buildings, zombies and booster pick-ups. Init gathers the spawners
 * and buildings, and SetActiveIsland, which works on those lists, must come after it. Taking a
 * zombie off the living list leads to DropCheck, which rolls the odds, picks an id from
 * DropCandidates and hands it to DropBoosterId. The pick-up stays in allCurrentLivingBoosterOnMap
 * until OnBoosterHide returns it to the pool, while SuccessUserBooster stamps the time that holds
 * its id back from new drops. The HUD is refreshed only while this is the region's current island.
 */
#include "game/world/IslandManager.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/characters/Player.h"
#include "game/characters/ResourceSpawner.h"
#include "game/characters/ZombieResource.h"
#include "game/features/tutorial/TutorialRequests.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/UserProfileController.h"
#include "game/world/BaseBuilding.h"
#include "game/world/BoosterListView.h"
#include "game/world/GameManager.h"
#include "game/world/PoolEnumIndex.h"
#include "game/world/RegionManager.h"

namespace game {

void IslandManager::Init() {
  _isInit = true;
  // Both lists are rebuilt from the children, so entries authored in the scene are replaced rather
  // than doubled.
  allResourceOnIsland.clear();
  for (ResourceSpawner* spawner : gameObject()->GetComponentsInChildren<ResourceSpawner>(false))
    allResourceOnIsland.emplace_back(spawner);
  arrayBuildings.clear();
  for (BaseBuilding* building : gameObject()->GetComponentsInChildren<BaseBuilding>(false))
    arrayBuildings.emplace_back(building);
  // Both lists are complete before the first Initialization call, so a spawner or building that
  // looks at the island finds them filled.
  for (const engine::Ref<ResourceSpawner>& ref : allResourceOnIsland) {
    ResourceSpawner* spawner = ref.Get();
    spawner->Initialization(this);
    spawner->SetAmountResourceBaseQuantity(baseResourceQuantity);
  }
  for (const engine::Ref<BaseBuilding>& ref : arrayBuildings) ref.Get()->Initialization(this);
  // A pool assigned in the scene stays in use when the game manager is absent or has no booster
  // pool.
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
    // Drawn for each spawner, even one whose zombie lives and which ignores it, so the number of
    // random draws does not depend on which zombies are alive.
    const float r = random.Range(kReopenDelayMin, kReopenDelayMax);
    if (!spawner->isZombieLiving) spawner->CheckForSpawnZombie(r);
  }
  // Has to come before the loop below, which reads IsShowing: a building that starts to show now
  // gets its skin in the same call.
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
  // The upper bound is exclusive: with three points the index is 0, 1 or 2.
  const int index = world()->random().Range(0, static_cast<int>(allSpawnPosAvailable.size()));
  return allSpawnPosAvailable[static_cast<std::size_t>(index)];
}

void IslandManager::AddZombieToList(ZombieResource* zombie) {
  if (!zombie) return;
  const auto listed =
      std::find_if(allLivingZombieResource.begin(), allLivingZombieResource.end(),
                   [zombie](const engine::Ref<ZombieResource>& z) { return z.Get() == zombie; });
  // Adding a listed zombie again does nothing, which keeps GetRandomTarget's odds even.
  if (listed == allLivingZombieResource.end()) allLivingZombieResource.emplace_back(zombie);
}

void IslandManager::RemoveZombieFromList(ZombieResource* zombie) {
  if (!zombie) return;
  // Also sweeps out references whose zombie no longer exists.
  std::erase_if(allLivingZombieResource,
                [zombie](const engine::Ref<ZombieResource>& z) { return z.Get() == zombie || !z.Get(); });
  // The drop roll hangs on this removal, so call it once per death and while the zombie's
  // transform is still valid.
  DropCheck(zombie->transform()->position());
}

void IslandManager::WarningThatAPlayerAttackHere(engine::Transform* target) {
  if (!target) return;
  const glm::vec3 at = target->position();
  for (const engine::Ref<ZombieResource>& ref : allLivingZombieResource) {
    ZombieResource* zombie = ref.Get();
    // A zombie that already has a target keeps it; the alarm reaches idle ones only.
    if (!zombie || zombie->Target) continue;
    if (glm::distance(zombie->transform()->position(), at) <= kAlarmRadius) zombie->SetTarget(target);
  }
}

engine::Transform* IslandManager::GetRandomTarget(const std::vector<CURRENCY_TYPE>& allType) {
  std::vector<ZombieResource*> candidates;
  for (const engine::Ref<ZombieResource>& ref : allLivingZombieResource) {
    ZombieResource* zombie = ref.Get();
    if (!zombie) continue;
    // An empty filter accepts zombies of any currency.
    if (allType.empty() || std::find(allType.begin(), allType.end(), zombie->CurrencyHold) != allType.end())
      candidates.push_back(zombie);
  }
  if (candidates.empty()) return nullptr;
  const int index = world()->random().Range(0, static_cast<int>(candidates.size()));
  return candidates[static_cast<std::size_t>(index)]->transform();
}

void IslandManager::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->gameObject()->GetComponent<Player>()) return;
  // The island must become current first, as UpdateBoosterUI returns early for any other island.
  if (RegionManager* region = RegionManager::Instance()) region->SetCurrentIsLand(this);
  UpdateBoosterUI();
}

float IslandManager::GameTime() const { return static_cast<float>(world()->time().time); }

// Starts from the on-map boosters the home level allows, then takes away ids already lying here
// and ids taken too recently. Without a booster table the result is empty.
std::vector<int> IslandManager::DropCandidates() const {
  std::vector<int> ids;
  const AllBoosterData* table = allBoosterDatas.Get();
  if (!table) return ids;
  DataManager* data = DataManager::Instance();
  UserProfileController* profile = data ? data->userProfile.Get() : nullptr;
  // Without a profile the home level counts as 0, which leaves only boosters that need no higher
  // level.
  const int homeLevel =
      profile ? profile->GetCurrentRegionBuildingLevel(RegionManager::kHomeBaseBuildingId) : 0;
  for (const BoosterData& row : table->allBooster)
    if (row.boosterPositionType == BoosterPositionType::ON_MAP &&
        row.activeAfterLevelMainBuilding <= homeLevel)
      ids.push_back(row.id);
  for (const engine::Ref<BoosterItem>& ref : allCurrentLivingBoosterOnMap)
    if (const BoosterItem* item = ref.Get())
      if (auto at = std::find(ids.begin(), ids.end(), item->GetId()); at != ids.end()) ids.erase(at);
  const float now = GameTime();
  // An id taken at 100 s is still held back at 189 s (89 < 90) and may drop again at 190 s.
  for (const auto& [id, takenAt] : dicCacheLastTimeUserBooster)
    if (now - takenAt < kBoosterReuseSeconds) std::erase(ids, id);
  return ids;
}

void IslandManager::DropCheck(const glm::vec3& position) {
  // With no or one pick-up listed the roll goes ahead; with two it stops here, before any random
  // number is drawn.
  if (!isAllowDropBooster || allCurrentLivingBoosterOnMap.size() > kMaxLyingBoostersForDrop) return;
  engine::Random& random = world()->random();
  // Range gives 0 to 11, and only 0 passes. Rolling first spares the candidate search on the other
  // eleven results.
  if (random.Range(0, kBoosterDropOdds) != 0) return;
  const std::vector<int> ids = DropCandidates();
  if (ids.empty()) return;
  const int id = ids[static_cast<std::size_t>(random.Range(0, static_cast<int>(ids.size())))];
  DropBoosterId(id, position);
  const RegionManager* region = RegionManager::Instance();
  // The tutorial is requested only for a drop on the island the player is on.
  if (region && region->IsCurrentIsland(this))
    TutorialRequests::RequestTut(TutPositionShow::DROP_BOOSTER, id);
}

void IslandManager::DropBoosterId(int id, const glm::vec3& position) {
  MiniPool* pool = _poolBooster.Get();
  if (!pool)
    return engine::Log::Error("Island " + gameObject()->name() + " has no booster pool to drop booster " +
                              std::to_string(id));
  engine::Transform* t = pool->Spawn(position);
  if (!t) return;
  t->SetPosition(position);
  BoosterItem* item = t->gameObject()->GetComponent<BoosterItem>();
  if (!item) {
    // A copy without the component goes back to the pool instead of staying in the world unlisted.
    pool->DeSpawn(t);
    return engine::Log::Error("The booster pool of island " + gameObject()->name() + " holds no BoosterItem");
  }
  // Listed before it is shown, so a UI refresh during ShowOn would already include it.
  allCurrentLivingBoosterOnMap.emplace_back(item);
  if (!item->isInit) item->Init();
  // Island and id are set before ShowOn, so the item is shown knowing what it is and where it
  // belongs.
  item->SetIsland(this);
  item->SetId(id);
  item->ShowOn();
}

void IslandManager::OnActiveBooster(int index) {
  if (index < 0 || index >= static_cast<int>(allCurrentLivingBoosterOnMap.size()))
    return engine::Log::Error("Island " + gameObject()->name() + ": no booster pick-up at " +
                              std::to_string(index));
  // A listed pick-up that no longer exists is passed over without a log entry.
  if (BoosterItem* item = allCurrentLivingBoosterOnMap[static_cast<std::size_t>(index)].Get())
    item->OnWatchAdsDone();
}

bool IslandManager::IsHasThisBooster(int id) const {
  return std::any_of(
      allCurrentLivingBoosterOnMap.begin(), allCurrentLivingBoosterOnMap.end(),
      [id](const engine::Ref<BoosterItem>& item) { return item.Get() && item->GetId() == id; });
}

void IslandManager::OnBoosterHide(BoosterItem* item) {
  if (!item) return;
  std::erase_if(allCurrentLivingBoosterOnMap,
                [item](const engine::Ref<BoosterItem>& b) { return b.Get() == item || !b.Get(); });
  // Taken off the list before it returns to the pool, so a reused copy is not still counted as
  // lying here.
  if (MiniPool* pool = _poolBooster.Get()) pool->DeSpawn(item->transform());
  UpdateBoosterUI();
}

// A later use overwrites the earlier time, so the wait restarts from the latest one.
void IslandManager::SuccessUserBooster(int id) { dicCacheLastTimeUserBooster[id] = GameTime(); }

void IslandManager::UpdateBoosterUI() {
  const RegionManager* region = RegionManager::Instance();
  // Keeps other islands from replacing the list the HUD shows for the current one.
  if (!region || !region->IsCurrentIsland(this)) return;
  BoosterListView* view = world()->Service<BoosterListView>();
  if (!view) return;
  std::vector<BoosterItem*> lying;
  for (const engine::Ref<BoosterItem>& ref : allCurrentLivingBoosterOnMap)
    if (BoosterItem* item = ref.Get()) lying.push_back(item);
  // An empty list is passed on too, so the view also hears that the last pick-up has gone.
  view->UpdateListBooster(lying);
}

}  // namespace game
