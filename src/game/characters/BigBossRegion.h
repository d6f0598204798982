#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Prefab.h"
#include "game/world/UpgradeCostData.h"

namespace game {

// What the big-boss spawner reads from the region: per island index, the boss template, where it
// appears and the island's base loot. The region manager implements it; callers pass an index
// already clamped to [0, IslandCount() - 1].
class BigBossRegion {
 public:
  virtual ~BigBossRegion() = default;
  // The component that implements this (held by handle).
  virtual engine::Component* RegionComponent() = 0;
  virtual int IslandCount() const = 0;
  virtual engine::AssetRef<engine::Prefab> GetBigBoyByIndexMap(int index) const = 0;
  virtual glm::vec3 GetPositionSpawnBigBoy(int index) const = 0;
  virtual UpgradeCostData GetBaseLootIsland(int index) const = 0;
};

}  // namespace game
