#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Prefab.h"
#include "engine/data/Reflection.h"
#include "game/characters/ZombieIsland.h"
#include "game/world/UpgradeCostData.h"

namespace game {

class ZombieResource;

// Owns one zombie of an island and brings it back `interval` seconds after each death (the end
// of its death animation), at the spawner's position with full health. While the zombie is dead
// a tombstone stands where it fell.
class ResourceSpawner : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(ResourceSpawner, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<ResourceSpawner>& t) {
    t.Field("rangeMove", &ResourceSpawner::rangeMove)
        .Field("idcurrency", &ResourceSpawner::idcurrency)
        .Field("_zombieResource", &ResourceSpawner::_zombieResource)
        .Field("baseQuantityItem", &ResourceSpawner::baseQuantityItem)
        .Field("delay", &ResourceSpawner::delay)
        .Field("interval", &ResourceSpawner::interval)
        .Field("zombieHealth", &ResourceSpawner::zombieHealth)
        .Field("objTombstone", &ResourceSpawner::objTombstone);
  }

  static constexpr float kTombstoneSeconds = 0.3f;

  float rangeMove = 3.0f;
  int idcurrency = 1;
  engine::AssetRef<engine::Prefab> _zombieResource;
  int baseQuantityItem = 1;
  engine::Ref<ZombieResource> _instaceZombieResource;
  float delay = 0.0f;
  float interval = 5.0f;
  // Hundreds of health points.
  int zombieHealth = 2;
  float counter = 0.0f;
  bool isAllowSpawn = false;
  bool isZombieLiving = false;
  engine::Ref<engine::GameObject> objTombstone;

  void Initialization(ZombieIsland* currentManager);
  void SetAmountResourceBaseQuantity(const UpgradeCostData& cost);
  // Negative: count `interval`; otherwise `delay` + overrideTime. Nothing while the zombie is out.
  void CheckForSpawnZombie(float overrideTime);
  int GetTypeZombie() const { return idcurrency; }
  int GetZombieHealth() const { return zombieHealth; }
  ZombieIsland* CurrentManager() const;

  void Update() override;

 private:
  void SpawnZombie();
  void OnAZombieDie(engine::GameObject* zombie);

  engine::Ref<engine::Component> currentManager;
  engine::EventSubscription _dieSubscription;
};

}  // namespace game
