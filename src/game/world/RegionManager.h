#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Prefab.h"
#include "engine/data/Reflection.h"
#include "game/characters/BigBossRegion.h"
#include "game/characters/ItemDropMeshData.h"
#include "game/foundation/SingletonComponent.h"
#include "game/world/IslandManager.h"
#include "game/world/RegionData.h"

namespace game {

// The singleton of a loaded region scene: owns the region's islands and opens them as the home
// base grows, answers the lookups into the region's table and makes the region react to building
// level-ups. The walkable area is the world's navigation service, rebuilt here when islands open
// or buildings change.
class RegionManager : public SingletonComponent<RegionManager>, public BigBossRegion {
 public:
  ENGINE_COMPONENT(RegionManager, SingletonComponent<RegionManager>)
  static void Reflect(engine::TypeBuilder<RegionManager>& t) {
    t.Field("listIslandManager", &RegionManager::listIslandManager)
        .Field("_regionData", &RegionManager::_regionData)
        .Field("startPoint", &RegionManager::startPoint)
        .Field("_itemDropMeshData", &RegionManager::_itemDropMeshData)
        .Field("bigboysByIsland", &RegionManager::bigboysByIsland);
  }

  // The home base; its level opens the islands.
  static constexpr int kHomeBaseBuildingId = 1;
  // The placement of the interstitial offered after a home-base upgrade.
  static constexpr const char* kHomeBaseUnlockPlacement = "HomeBaseUnlock";

  // The region's islands; index = island number, island 0 first.
  std::vector<engine::Ref<IslandManager>> listIslandManager;
  engine::AssetRef<RegionData> _regionData;
  engine::Ref<engine::Transform> startPoint;
  engine::AssetRef<ItemDropMeshData> _itemDropMeshData;
  // The big boss template of each island; index = island number.
  std::vector<engine::AssetRef<engine::Prefab>> bigboysByIsland;
  // The island the player entered last; none until then.
  engine::Ref<IslandManager> currentIsLand;

  // Called once by the gameplay driver after the region scene has loaded: every island's Init
  // (while still as authored), then the islands open by the home base's level and the walkable
  // area is rebuilt; the scene's big-boss spawner reads its islands from here.
  void Init();
  // Island i is open when i <= the home base's level, closed otherwise; then the walkable area is
  // rebuilt.
  void LoadAllIslandByCurrentLevel();
  // The home base reached a new level; `level` is that level minus 1 (0 when it has just been
  // built). Stores it as the region level, opens islands, logs "level_{level}_win" and, from the
  // second level, offers an interstitial.
  void OnMainBuildingLevelUp(int level);
  // Every island re-checks which of its buildings show, then the walkable area is rebuilt.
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

  // The pick-up at `index` of the current island's list was paid for with an ad; nothing without
  // a current island (an index outside its list is logged).
  void OnActiveBoosterIndex(int index);
  void SetCurrentIsLand(IslandManager* island);
  IslandManager* GetCurrentIsland() const { return currentIsLand.Get(); }
  bool IsCurrentIsland(const IslandManager* island) const { return island && island == currentIsLand.Get(); }
  // nullptr for an index outside the islands.
  IslandManager* GetIsland(int index) const;

  // BigBossRegion. Each lookup clamps the index to the array it reads.
  engine::Component* RegionComponent() override { return this; }
  int IslandCount() const override { return static_cast<int>(listIslandManager.size()); }
  engine::AssetRef<engine::Prefab> GetBigBoyByIndexMap(int index) const override;
  glm::vec3 GetPositionSpawnBigBoy(int indexMap) const override;
  UpgradeCostData GetBaseLootIsland(int index) const override;

  engine::Transform* StartPoint() const { return startPoint.Get(); }
  const RegionData* GetRegionData() const { return _regionData.Get(); }
  const ItemDropMeshData* GetItemDropMeshData() const { return _itemDropMeshData.Get(); }

  void Awake() override;

 private:
  void RebuildNavigation();
  bool _initialized = false;
};

}  // namespace game
