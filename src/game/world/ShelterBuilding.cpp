/*
 * Keeps a shelter filled with pooled survivors, up to the number its table gives for the current
 * level. LoadCostAndStored sets that target and the loot bonus, then starts a coroutine that
 * spawns survivors one at a time; a reported death starts it again. isRunningSpawn is shared by
 * these paths and keeps them from starting a second loop beside a running one. Initialization has
 * to find the survivor pool before the first spawn is due. The remaining code handles characters
 * walking in and the ad and analytics of a finished build.
 */
#include "game/world/ShelterBuilding.h"

#include <algorithm>

#include "game/characters/CharacterCollectPack.h"
#include "game/characters/HealingMachine.h"
#include "game/characters/Health.h"
#include "game/characters/Player.h"
#include "game/characters/Survivor.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticHelper.h"
#include "game/world/BuildingBoards.h"
#include "game/world/GameManager.h"
#include "game/world/IslandManager.h"
#include "game/world/RegionManager.h"
#include "game/world/ShelterData.h"

namespace game {
namespace {

// The analytics event of building a shelter for the first time; none for other ids.
const char* UnlockEventName(int shelterId) {
  // Ids 6, 7 and 8 become event numbers 0, 1 and 2. For another id the nullptr makes OnUnlockDone
  // skip the event.
  switch (shelterId) {
    case 6: return "upgrade_shelter0_lv1";
    case 7: return "upgrade_shelter1_lv1";
    case 8: return "upgrade_shelter2_lv1";
    default: return nullptr;
  }
}

}  // namespace

void ShelterBuilding::Initialization(IslandManager* island) {
  BaseBuilding::Initialization(island);
  // Without a driver or a pool, _pool is left as it was; if it is empty, SpawnSurvivor logs the
  // problem and the spawn loop stops.
  if (GameManager* driver = GameManager::Instance())
    if (MiniPool* pool = driver->GetPoolByIndex(PoolEnumIndex::SURVIVOR)) _pool = pool;
}

int ShelterBuilding::LivingSurvivors() const {
  // The list can hold references whose survivor no longer exists until the next death clears them
  // out, so its size could overstate the living.
  return static_cast<int>(std::count_if(listLivingSurvivor.begin(), listLivingSurvivor.end(),
                                        [](const engine::Ref<Survivor>& s) { return s.Get() != nullptr; }));
}

void ShelterBuilding::LoadCostAndStored() {
  BaseBuilding::LoadCostAndStored();
  const RegionManager* region = RegionManager::Instance();
  // A missing region manager and a missing shelter table take the same error path.
  if (const ShelterData* data = region ? region->GetShelterById(id) : nullptr) {
    amountSurvivor = data->GetAmountSurvivor(level);
    bonusLoot = data->GetBonusLoot(level);
  } else {
    engine::Log::Error("Shelter " + std::to_string(id) +
                       " has no table, it keeps no survivors: " + gameObject()->name());
    // With a target of 0 the spawn loop ends without spawning; survivors already living stay.
    amountSurvivor = 0;
    bonusLoot = 0;
  }
  // Survivors already out get the new bonus here; later ones receive it in SpawnSurvivor.
  for (const engine::Ref<Survivor>& survivor : listLivingSurvivor)
    if (Survivor* s = survivor.Get()) s->SetBonusLoot(bonusLoot);
  if (engine::GameObject* tut = objTut.Get()) tut->SetActive(level == 0);
  // A loop that is already running reads amountSurvivor on every pass, so it picks up a raised
  // target by itself.
  if (!isRunningSpawn) StartSpawn(kFirstSpawnDelay);
}

void ShelterBuilding::StartSpawn(double delay) {
  // Raised before the coroutine is handed over, so the checks in LoadCostAndStored and
  // OnSurvivorDie hold whenever its body first runs.
  isRunningSpawn = true;
  StartCoroutine(SpawnTask(delay));
}

engine::Task ShelterBuilding::SpawnTask(double delay) {
  isRunningSpawn = true;
  co_await engine::WaitForSeconds(delay);
  // With a target of 3 and one survivor living, this spawns two, waiting kSpawnInterval after
  // each. The count is taken afresh on every pass, so a death during the loop is made up by the
  // same loop.
  while (LivingSurvivors() < amountSurvivor) {
    // SpawnSurvivor returns nothing, so an unchanged count is how a failed spawn is noticed.
    const int before = LivingSurvivors();
    SpawnSurvivor();
    // Without a survivor to spawn there is nothing to wait for.
    if (LivingSurvivors() == before) break;
    co_await engine::WaitForSeconds(kSpawnInterval);
  }
  // Both ways out of the loop pass here; if the flag stayed set, later deaths and reloads would
  // not start a new loop.
  isRunningSpawn = false;
}

void ShelterBuilding::SpawnSurvivor() {
  MiniPool* pool = _pool.Get();
  if (!pool) {
    engine::Log::Error("Shelter has no survivor pool: " + gameObject()->name());
    return;
  }
  engine::Transform* home = spawnPos.Get() ? spawnPos.Get() : transform();
  engine::Transform* t = pool->Spawn(home->position());
  Survivor* survivor = t ? t->gameObject()->GetComponent<Survivor>() : nullptr;
  if (!survivor) {
    engine::Log::Error("Survivor pool gave no survivor: " + gameObject()->name());
    // An object without a Survivor goes back to the pool instead of being left in the scene.
    if (t) pool->DeSpawn(t);
    return;
  }
  t->SetPosition(home->position());
  t->SetParent(transform(), true);
  // A pooled survivor may return already initialised, so this step is skipped for it. The settings
  // below are applied on every spawn, since the pool comes from the driver and is not this
  // shelter's own.
  if (!survivor->IsInit()) survivor->Initialization();
  survivor->SetBonusLoot(bonusLoot);
  survivor->SetBaseTransform(home);
  survivor->SetIslandManager(_islandManager);
  // The handler replaces the previous one: a pooled survivor reports each death once.
  engine::Ref<ShelterBuilding> self(this);
  survivor->SetDeathHandler([self](engine::GameObject* dead) {
    if (ShelterBuilding* shelter = self.Get()) shelter->OnSurvivorDie(dead);
  });
  survivor->SetCurrencyTypeMiner(typeCurrencyMiner);
  listLivingSurvivor.emplace_back(survivor);
  // Comes last, once the bonus, home, island, death handler and mined currency are set and the
  // survivor is counted in the list.
  survivor->OnRefresh();
}

void ShelterBuilding::OnSurvivorDie(engine::GameObject* survivor) {
  Survivor* dead = survivor ? survivor->GetComponent<Survivor>() : nullptr;
  listLivingSurvivor.erase(std::remove_if(listLivingSurvivor.begin(), listLivingSurvivor.end(),
                                          [dead](const engine::Ref<Survivor>& s) {
                                            // Removes the dead survivor together with references
                                            // that have gone empty; a null argument clears just
                                            // the empty ones.
                                            return s.Get() == nullptr || s.Get() == dead;
                                          }),
                           listLivingSurvivor.end());
  // If a loop is running, it fills the gap at its own pace and spawnSurvivorAfterDieTime does not
  // apply.
  if (!isRunningSpawn) StartSpawn(spawnSurvivorAfterDieTime);
}

void ShelterBuilding::CheckStateUnlock(bool isUnlock) {
  BaseBuilding::CheckStateUnlock(isUnlock);
  if (engine::GameObject* objects = currencyObjets.Get()) objects->SetActive(isUnlock);
}

void ShelterBuilding::OnCharacterEnterBuilding(engine::GameObject* obj) {
  BaseBuilding::OnCharacterEnterBuilding(obj);
  if (!obj) return;
  // Applies to any character with a pack, whereas healing below is for survivors and the upgrade
  // board for the player.
  if (auto* pack = obj->GetComponent<CharacterCollectPack>()) pack->GetAllResource(transform());
  if (obj->GetComponent<Survivor>())
    if (HealingMachine* healer = _healingMachine.Get()) healer->AddToListHealth(obj->GetComponent<Health>());
  if (obj->GetComponent<Player>()) BuildingBoards::OpenShelterUpgrade(id);
}

void ShelterBuilding::OnUnlockDone() {
  BaseBuilding::OnUnlockDone();
  if (isShowAdsWhenUnlock) {
    AdManager* ads = AdManager::Instance();
    const bool loaded = ads && ads->IsInterstitialLoaded();
    // Logged even when no ad is ready, so the analytics also cover offers that showed nothing.
    AnalyticHelper::LogEventShowReward(false, loaded, kAdPlacement);
    if (loaded) ads->ShowInterstitial();
  }
  if (const char* event = UnlockEventName(id)) AnalyticHelper::LogEvent(event);
}

}  // namespace game
