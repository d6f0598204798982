#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/tasks/Task.h"
#include "game/characters/HealingMachine.h"
#include "game/foundation/CurrencyType.h"
#include "game/foundation/MiniPool.h"
#include "game/world/BaseBuilding.h"

namespace game {

class Survivor;

// A survivors' hut. Its level says how many survivors it keeps alive (they appear one a second at
// its spawn point and hunt zombies of its currency) and their loot bonus; a dead survivor is
// replaced after spawnSurvivorAfterDieTime. Whoever walks in with a backpack banks everything it
// carries; survivors are healed inside; the player gets the survivor upgrade board.
class ShelterBuilding : public BaseBuilding {
 public:
  ENGINE_COMPONENT(ShelterBuilding, BaseBuilding)
  static void Reflect(engine::TypeBuilder<ShelterBuilding>& t) {
    t.Field("isShowAdsWhenUnlock", &ShelterBuilding::isShowAdsWhenUnlock)
        .Field("spawnSurvivorAfterDieTime", &ShelterBuilding::spawnSurvivorAfterDieTime)
        .Field("spawnPos", &ShelterBuilding::spawnPos)
        .Field("_healingMachine", &ShelterBuilding::_healingMachine)
        .Field("typeCurrencyMiner", &ShelterBuilding::typeCurrencyMiner)
        .Field("currencyObjets", &ShelterBuilding::currencyObjets)
        .Field("objTut", &ShelterBuilding::objTut);
  }

  static constexpr double kFirstSpawnDelay = 0.1;
  static constexpr double kSpawnInterval = 1.0;
  static constexpr const char* kAdPlacement = "ShelterUnlock";

  int amountSurvivor = 0;
  int bonusLoot = 0;
  engine::Ref<MiniPool> _pool;
  bool isShowAdsWhenUnlock = true;
  float spawnSurvivorAfterDieTime = 5.0f;
  engine::Ref<engine::Transform> spawnPos;
  std::vector<engine::Ref<Survivor>> listLivingSurvivor;
  engine::Ref<HealingMachine> _healingMachine;
  CURRENCY_TYPE typeCurrencyMiner = CURRENCY_TYPE::BRICK;
  bool isRunningSpawn = false;
  // Shown only while built.
  engine::Ref<engine::GameObject> currencyObjets;
  // Shown only while not built.
  engine::Ref<engine::GameObject> objTut;

  void SpawnSurvivor();
  void OnSurvivorDie(engine::GameObject* survivor);
  int LivingSurvivors() const;

  void Initialization(IslandManager* island) override;
  void CheckStateUnlock(bool isUnlock) override;
  void OnCharacterEnterBuilding(engine::GameObject* obj) override;
  void LoadCostAndStored() override;
  void OnUnlockDone() override;

 private:
  engine::Task SpawnTask(double delay);
  void StartSpawn(double delay);
};

}  // namespace game
