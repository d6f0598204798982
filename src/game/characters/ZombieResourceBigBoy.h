#pragma once

#include "engine/core/MulticastDelegate.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Prefab.h"
#include "engine/data/Reflection.h"
#include "game/characters/WeaponStats.h"
#include "game/characters/ZombieResource.h"

namespace game {

// The big boss: a zombie made anew for each appearance that leaves a coin treasure when it dies.
class ZombieResourceBigBoy : public ZombieResource {
 public:
  ENGINE_COMPONENT(ZombieResourceBigBoy, ZombieResource)
  static void Reflect(engine::TypeBuilder<ZombieResourceBigBoy>& t) {
    t.Field("itemTreasure", &ZombieResourceBigBoy::itemTreasure)
        .Field("amountCoinGift", &ZombieResourceBigBoy::amountCoinGift);
  }

  engine::AssetRef<engine::Prefab> itemTreasure;
  int amountCoinGift = 0;

  void Initialization() override;
  void CheckForChallenge() override;
  void SetAmountCoinGift(int amount) { amountCoinGift = amount; }
  void SetWeaponStats(engine::AssetRef<WeaponStats> stats);
  void OnDropTreasure(engine::GameObject* attacker);

 private:
  engine::EventSubscription _treasureSubscription;
};

}  // namespace game
