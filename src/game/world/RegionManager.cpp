/*
 * Opens and closes the region's islands, reacts to building level-ups and serves values from the
 * region table. Awake publishes the look of the drops, then Init prepares the islands and opens
 * them by the home base's level. Both level-up handlers update the islands first and rebuild
 * navigation afterwards, so the walkable area matches what is now active. The lookups share no
 * state beyond the table and the island lists, and answer with null, 0 or an empty value when
 * their source is missing.
 */
#include "game/world/RegionManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationWorld.h"
#include "game/characters/BigBossSpawnManager.h"
#include "game/foundation/ClampIndex.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/UserProfileController.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticHelper.h"
#include "game/services/AttributionManager.h"
#include "game/world/LevelTableLookup.h"

namespace game {

namespace {

// Null without a DataManager or without a profile; callers then take the home base as level 0 or
// skip saving.
UserProfileController* Profile() {
  DataManager* data = DataManager::Instance();
  return data ? data->userProfile.Get() : nullptr;
}

}  // namespace

void RegionManager::Awake() {
  SingletonComponent<RegionManager>::Awake();
  // The base Awake can leave this component destroyed; such an instance must not replace the
  // current drop meshes.
  if (IsDestroyed()) return;
  if (_itemDropMeshData) ItemDropMeshData::SetCurrent(_itemDropMeshData.shared());
}

void RegionManager::Init() {
  if (_initialized) return;
  // Set before the work starts, so a nested call returns at once. IsInitialized() is therefore
  // already true while the islands are still being initialised.
  _initialized = true;
  for (const engine::Ref<IslandManager>& ref : listIslandManager)
    if (IslandManager* island = ref.Get()) island->Init();
  LoadAllIslandByCurrentLevel();
  if (engine::World* w = world())
    if (BigBossSpawnManager* boss = w->FindObjectOfType<BigBossSpawnManager>(true)) boss->SetRegion(this);
}

void RegionManager::LoadAllIslandByCurrentLevel() {
  UserProfileController* profile = Profile();
  // With level 2 and five islands, islands 0, 1 and 2 open while 3 and 4 close. Level 0, also used
  // without a profile, leaves just island 0 open.
  const int mainLevel = profile ? profile->GetCurrentRegionBuildingLevel(kHomeBaseBuildingId) : 0;
  for (std::size_t i = 0; i < listIslandManager.size(); ++i)
    if (IslandManager* island = listIslandManager[i].Get())
      island->SetActiveIsland(static_cast<int>(i) <= mainLevel);
  RebuildNavigation();
}

void RegionManager::OnMainBuildingLevelUp(int level) {
  if (UserProfileController* profile = Profile()) profile->SetRegionLevel(level);
  // The islands follow the home-base level read from the profile, not the `level` argument, so the
  // profile must already hold the new building level when this runs.
  LoadAllIslandByCurrentLevel();
  AnalyticHelper::LogEvent("level_" + std::to_string(level) + "_win");
  AttributionManager::TrackLevelBaseEvent(level);
  if (level == 0) return;
  AdManager* ads = AdManager::Instance();
  // A missing AdManager counts as not loaded. The offer is logged either way, with `loaded`
  // telling whether an ad could be shown.
  const bool loaded = ads && ads->IsInterstitialLoaded();
  AnalyticHelper::LogEventShowReward(false, loaded, kHomeBaseUnlockPlacement);
  if (loaded) ads->ShowInterstitial();
}

void RegionManager::OnABuildingLevelUp(int id, int level) {
  (void)id;
  (void)level;
  // Neither argument narrows the work: the same full re-check runs whichever building changed.
  for (const engine::Ref<IslandManager>& ref : listIslandManager)
    if (IslandManager* island = ref.Get()) island->CheckBuildingUnlock();
  RebuildNavigation();
}

void RegionManager::RebuildNavigation() {
  if (engine::World* w = world())
    if (auto* nav = w->Service<engine::NavigationWorld>()) nav->Rebuild();
}

void RegionManager::OnActiveBoosterIndex(int index) {
  if (IslandManager* island = currentIsLand.Get()) island->OnActiveBooster(index);
}

void RegionManager::SetCurrentIsLand(IslandManager* island) { currentIsLand = island; }

IslandManager* RegionManager::GetIsland(int index) const {
  // Rejects a bad index instead of clamping it, unlike the boss lookups below. An empty reference
  // in the list also gives nullptr.
  if (index < 0 || index >= IslandCount()) return nullptr;
  return listIslandManager[static_cast<std::size_t>(index)].Get();
}

engine::AssetRef<engine::Prefab> RegionManager::GetBigBoyByIndexMap(int index) const {
  // Clamped to the template list, whose length may differ from the number of islands: with three
  // templates, index 5 reads template 2. A negative result means there is no entry to read and
  // gives an empty reference.
  const int at = ClampIndex(index, bigboysByIsland.size());
  if (at < 0) return {};
  return bigboysByIsland[static_cast<std::size_t>(at)];
}

glm::vec3 RegionManager::GetPositionSpawnBigBoy(int indexMap) const {
  // GetIsland turns a negative result from ClampIndex into nullptr, and the position then falls
  // back to the origin.
  IslandManager* island = GetIsland(ClampIndex(indexMap, listIslandManager.size()));
  return island ? island->GetRandomPositionSpawnBigBoy() : glm::vec3(0.0f);
}

UpgradeCostData RegionManager::GetBaseLootIsland(int index) const {
  IslandManager* island = GetIsland(ClampIndex(index, listIslandManager.size()));
  return island ? island->baseResourceQuantity : UpgradeCostData{};
}

const UpgradeCostData* RegionManager::GetCostToUpgrade(int id, int level) const {
  const RegionData* data = _regionData.Get();
  return data ? data->GetCostToUpgradeLevel(id, level) : nullptr;
}

int RegionManager::GetLootPlayerByLevel(int lvl) const {
  const RegionData* data = _regionData.Get();
  // With four entries, level 6 logs an error and returns entry 3, and level -1 returns entry 0.
  // The id passed along serves the log message alone.
  return data ? LevelTableLookup(data->upgradeShopData.bonusLoot, lvl, "bonusLoot", data->upgradeShopData.id)
              : 0;
}

int RegionManager::GetSpeedPlayerByLevel(int lvl) const {
  const RegionData* data = _regionData.Get();
  return data
             ? LevelTableLookup(data->upgradeShopData.bonusSpeed, lvl, "bonusSpeed", data->upgradeShopData.id)
             : 0;
}

const ShelterData* RegionManager::GetShelterById(int id) const {
  const RegionData* data = _regionData.Get();
  return data ? data->GetShelterDataById(id) : nullptr;
}

const HomeBaseData* RegionManager::GetHomeBaseData() const {
  const RegionData* data = _regionData.Get();
  // Points into the table itself, so the caller must not keep it longer than the region data stays
  // loaded.
  return data ? &data->homeBaseData : nullptr;
}

const UpgradeShopData* RegionManager::GetUpgradeShopData() const {
  const RegionData* data = _regionData.Get();
  return data ? &data->upgradeShopData : nullptr;
}

const BuildingData* RegionManager::GetHomeDataUpgrade() const {
  const RegionData* data = _regionData.Get();
  // Goes by the id stored in homeBaseData, so the result is nullptr unless a building in the same
  // table carries that id.
  return data ? data->GetBuilding(data->homeBaseData.id) : nullptr;
}

const BuildingData* RegionManager::GetUpgradeShopDataUpgrade() const {
  const RegionData* data = _regionData.Get();
  return data ? data->GetBuilding(data->upgradeShopData.id) : nullptr;
}

}  // namespace game
