#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Reflection.h"
#include "game/characters/ItemDropMeshData.h"
#include "game/foundation/SingletonComponent.h"
#include "game/world/RegionData.h"

namespace game {

// The singleton of a loaded region scene: answers the lookups into the region's table and makes
// the region react to building level-ups.
class RegionManager : public SingletonComponent<RegionManager> {
 public:
  ENGINE_COMPONENT(RegionManager, SingletonComponent<RegionManager>)
  static void Reflect(engine::TypeBuilder<RegionManager>& t) {
    t.Field("_regionData", &RegionManager::_regionData)
        .Field("startPoint", &RegionManager::startPoint)
        .Field("_itemDropMeshData", &RegionManager::_itemDropMeshData);
  }

  engine::AssetRef<RegionData> _regionData;
  engine::Ref<engine::Transform> startPoint;
  engine::AssetRef<ItemDropMeshData> _itemDropMeshData;

  // Called once by the gameplay driver after the region scene has loaded. Until the region has
  // its islands, every building of the scene is initialised here and checks whether it is shown;
  // then the walkable area is rebuilt.
  void Init();
  // Every building of the region re-checks whether it is shown, then the walkable area is rebuilt.
  void OnABuildingLevelUp(int id, int level);
  bool IsInitialized() const { return _initialized; }
  // The cost to leave `level`; nullptr without a table, for an unknown building or at its top.
  const UpgradeCostData* GetCostToUpgrade(int id, int level) const;

  // Level-indexed bonuses (a level outside the table is logged, the nearest entry used; 0 without
  // a table).
  int GetLootPlayerByLevel(int lvl) const;
  int GetSpeedPlayerByLevel(int lvl) const;
  // nullptr without a table or for an unknown id.
  const ShelterData* GetShelterById(int id) const;
  const HomeBaseData* GetHomeBaseData() const;
  const UpgradeShopData* GetUpgradeShopData() const;
  const BuildingData* GetHomeDataUpgrade() const;
  const BuildingData* GetUpgradeShopDataUpgrade() const;

  engine::Transform* StartPoint() const { return startPoint.Get(); }
  const RegionData* GetRegionData() const { return _regionData.Get(); }

  void Awake() override;

 private:
  void CheckAllBuildings();
  bool _initialized = false;
};

}  // namespace game
