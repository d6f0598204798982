#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Reflection.h"
#include "game/characters/WeaponStats.h"

namespace game {

class BigBossRegion;
class ZombieResourceBigBoy;

// Raises the big boss on a timer of ticks (one a second, given by the booster heartbeat through
// UpdateToShowBoss), warns four ticks before (the HUD's WARNING board, when there is a HUD), and
// starts counting again from zero once the boss is dead. Counting stands still while a boss is out
// or the region is at level 0.
class BigBossSpawnManager : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(BigBossSpawnManager, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<BigBossSpawnManager>& t) {
    t.Field("delayTimeToShow", &BigBossSpawnManager::delayTimeToShow)
        .Field("amountCoinsPerMap", &BigBossSpawnManager::amountCoinsPerMap)
        .Field("allBigBoyDamageStats", &BigBossSpawnManager::allBigBoyDamageStats)
        .Field("bossHealth", &BigBossSpawnManager::bossHealth)
        .Field("bossMoveRange", &BigBossSpawnManager::bossMoveRange);
  }

  static constexpr int kWarningTicks = 4;

  int delayTimeToShow = 210;
  std::vector<int> amountCoinsPerMap;
  std::vector<engine::AssetRef<WeaponStats>> allBigBoyDamageStats;
  int bossHealth = 1200;
  float bossMoveRange = 5.0f;
  int counterToShow = 0;
  bool isShowingBoss = false;
  bool isShowedWarning = false;

  // Raised with the warning, after the HUD's warning board opened.
  engine::MulticastDelegate<> OnWarningBoss;

  // The region it reads boss templates and places from (the region manager).
  void SetRegion(BigBossRegion* region);
  BigBossRegion* Region() const;
  // The region's level (0: no boss ever); read from the profile when no override is set.
  void SetRegionLevelSource(std::function<int()> source) { _regionLevel = std::move(source); }

  // One tick of the boss timer.
  void UpdateToShowBoss();
  void SpawnBoss();
  // The stats at `index`; none for a negative index or one past the end.
  engine::AssetRef<WeaponStats> GetDamageBigBoy(int index) const;
  void OnAZombieDie(engine::GameObject* boss);
  void AddTestBigBoy() { SpawnBoss(); }
  ZombieResourceBigBoy* CurrentBoss() const { return _boss.Get(); }

 private:
  int RegionLevel() const;
  void FailSpawn(const std::string& why);

  engine::Ref<engine::Component> _region;
  std::function<int()> _regionLevel;
  engine::Ref<ZombieResourceBigBoy> _boss;
  engine::EventSubscription _bossDie;
};

}  // namespace game
