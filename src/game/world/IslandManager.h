#pragma once

#include <map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Reflection.h"
#include "game/boosters/BoosterData.h"
#include "game/boosters/BoosterIsland.h"
#include "game/boosters/BoosterItem.h"
#include "game/characters/ResourceSpawner.h"
#include "game/characters/ZombieIsland.h"
#include "game/characters/ZombieResource.h"
#include "game/foundation/MiniPool.h"
#include "game/world/BaseBuilding.h"
#include "game/world/UpgradeCostData.h"

namespace engine {
class Collider;
}

namespace game {

// One island of a region: a scene object whose children hold its resource spawners and buildings,
// with a trigger collider over its ground. The region opens and closes it as the home base grows.
// It keeps the zombies living on it (the survivors' prey, the ones the player's hits alarm) and
// makes the island the region's current one when the player walks in. A zombie's death may drop
// a booster pick-up (1 in 12, only while at most one lies here, never an id taken from this island
// in the last 90 s, only on-map boosters of the home base's level); the current island's pick-ups
// are the ones the HUD lists.
//
// Islands and the buildings and spawners under them are authored active: Init finds only the
// active ones, before the region opens islands by level and buildings hide themselves.
class IslandManager : public engine::Behaviour, public ZombieIsland, public BoosterIsland {
 public:
  ENGINE_COMPONENT(IslandManager, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<IslandManager>& t) {
    t.Field("baseResourceQuantity", &IslandManager::baseResourceQuantity)
        .Field("arrayBuildings", &IslandManager::arrayBuildings)
        .Field("allResourceOnIsland", &IslandManager::allResourceOnIsland)
        .Field("allLivingZombieResource", &IslandManager::allLivingZombieResource)
        .Field("allCurrentLivingBoosterOnMap", &IslandManager::allCurrentLivingBoosterOnMap)
        .Field("allBoosterDatas", &IslandManager::allBoosterDatas)
        .Field("_poolBooster", &IslandManager::_poolBooster)
        .Field("allSpawnPosAvailable", &IslandManager::allSpawnPosAvailable)
        .Field("isAllowDropBooster", &IslandManager::isAllowDropBooster);
  }

  // Idle zombies this close to an attacked spot (or closer) turn on the attacker.
  static constexpr float kAlarmRadius = 8.5f;
  // The spawner countdown added on opening is drawn in [min, max] seconds.
  static constexpr float kReopenDelayMin = 0.1f;
  static constexpr float kReopenDelayMax = 1.0f;
  // A zombie's death drops a booster with probability 1 in this.
  static constexpr int kBoosterDropOdds = 12;
  // A death drops only while at most this many pick-ups lie on the island.
  static constexpr std::size_t kMaxLyingBoostersForDrop = 1;
  // A booster taken from the island does not drop here again for this long (game seconds).
  static constexpr float kBoosterReuseSeconds = 90.0f;

  // ---- fields, in order
  // Base resource amount per currency for the island's spawners and its big boss.
  UpgradeCostData baseResourceQuantity;
  // Found by Init among the active children.
  std::vector<engine::Ref<BaseBuilding>> arrayBuildings;
  std::vector<engine::Ref<ResourceSpawner>> allResourceOnIsland;
  // Alive on the island, without duplicates.
  std::vector<engine::Ref<ZombieResource>> allLivingZombieResource;
  // Booster pick-ups lying on the island, in drop order.
  std::vector<engine::Ref<BoosterItem>> allCurrentLivingBoosterOnMap;
  // Booster id -> game time (s) it was last taken from this island; memory only.
  std::map<int, float> dicCacheLastTimeUserBooster;
  engine::AssetRef<AllBoosterData> allBoosterDatas;
  engine::Ref<MiniPool> _poolBooster;
  // Where a big boss may appear on this island.
  std::vector<glm::vec3> allSpawnPosAvailable;
  // Whether zombie deaths may drop boosters here (the tutorial switches it).
  bool isAllowDropBooster = false;

  // Once, from the region's Init, while the island is in its authored state.
  void Init();
  bool IsInit() const { return _isInit; }
  // Closed: the island's object goes inactive. Open: active, idle spawners restart their countdown
  // (own delay + r, r in [0.1, 1] from the world's random), buildings re-check whether they show
  // and the showing ones refresh their look.
  void SetActiveIsland(bool isActive);
  // CheckForShow on every building, in array order.
  void CheckBuildingUnlock();
  // A uniformly random big-boss spawn point; the world origin when none is authored.
  glm::vec3 GetRandomPositionSpawnBigBoy();

  // Drops a pick-up of booster `id` at `position` (also when drops are switched off: the
  // tutorial drops one directly). Logged and nothing without a booster pool.
  void DropBoosterId(int id, const glm::vec3& position);
  // The pick-up at `index` of the lying list was paid for with an ad (an index outside the list
  // is logged and ignored).
  void OnActiveBooster(int index);
  void SetStateDropBooster(bool isAllowDrop) { isAllowDropBooster = isAllowDrop; }
  bool IsHasThisBooster(int id) const;

  // BoosterIsland
  void OnBoosterHide(BoosterItem* item) override;
  void SuccessUserBooster(int id) override;
  void UpdateBoosterUI() override;

  // ZombieIsland and BoosterIsland
  engine::Component* IslandComponent() override { return this; }
  void AddZombieToList(ZombieResource* zombie) override;
  void RemoveZombieFromList(ZombieResource* zombie) override;
  void WarningThatAPlayerAttackHere(engine::Transform* target) override;
  engine::Transform* GetRandomTarget(const std::vector<CURRENCY_TYPE>& allType) override;

  // The player walking in makes this the region's current island.
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  void DropCheck(const glm::vec3& position);
  std::vector<int> DropCandidates() const;
  float GameTime() const;

  bool _isInit = false;
};

}  // namespace game
