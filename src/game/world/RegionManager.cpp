#include "game/world/RegionManager.h"

#include "engine/core/World.h"
#include "engine/navigation/NavigationWorld.h"
#include "game/world/BaseBuilding.h"
#include "game/world/LevelTableLookup.h"

namespace game {

void RegionManager::Awake() {
  SingletonComponent<RegionManager>::Awake();
  if (IsDestroyed()) return;
  if (_itemDropMeshData) ItemDropMeshData::SetCurrent(_itemDropMeshData.shared());
}

void RegionManager::Init() {
  if (_initialized) return;
  _initialized = true;
  if (engine::World* w = world())
    for (BaseBuilding* building : w->FindObjectsOfType<BaseBuilding>(true)) building->Initialization(nullptr);
  CheckAllBuildings();
}

void RegionManager::OnABuildingLevelUp(int id, int level) {
  (void)id;
  (void)level;
  CheckAllBuildings();
}

void RegionManager::CheckAllBuildings() {
  engine::World* w = world();
  if (!w) return;
  // Hidden buildings are inactive: include them, they are the ones that may appear now.
  for (BaseBuilding* building : w->FindObjectsOfType<BaseBuilding>(true)) building->CheckForShow();
  if (auto* nav = w->Service<engine::NavigationWorld>()) nav->Rebuild();
}

const UpgradeCostData* RegionManager::GetCostToUpgrade(int id, int level) const {
  const RegionData* data = _regionData.Get();
  return data ? data->GetCostToUpgradeLevel(id, level) : nullptr;
}

int RegionManager::GetLootPlayerByLevel(int lvl) const {
  const RegionData* data = _regionData.Get();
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
  return data ? &data->homeBaseData : nullptr;
}

const UpgradeShopData* RegionManager::GetUpgradeShopData() const {
  const RegionData* data = _regionData.Get();
  return data ? &data->upgradeShopData : nullptr;
}

const BuildingData* RegionManager::GetHomeDataUpgrade() const {
  const RegionData* data = _regionData.Get();
  return data ? data->GetBuilding(data->homeBaseData.id) : nullptr;
}

const BuildingData* RegionManager::GetUpgradeShopDataUpgrade() const {
  const RegionData* data = _regionData.Get();
  return data ? data->GetBuilding(data->upgradeShopData.id) : nullptr;
}

}  // namespace game
