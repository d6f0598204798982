/*
 * Adds to the common zombie a treasure left at the place of death, a second challenge count and a
 * way to pass weapon stats to its weapon user. The treasure hangs on Health's death event,
 * subscribed in Initialization; prefab and coin amount are read when that event fires, so they can
 * be set until then.
 */
#include "game/characters/ZombieResourceBigBoy.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/data/Instantiate.h"
#include "game/characters/CharacterUseWeapon.h"
#include "game/characters/Health.h"
#include "game/characters/Treasure.h"
#include "game/features/challenges/ChallengeProgress.h"

namespace game {

void ZombieResourceBigBoy::Initialization() {
  ZombieResource::Initialization();
  // After the base's death start, so the death has begun when the treasure comes out.
  if (Health* h = GetHealth()) {
    engine::Ref<ZombieResourceBigBoy> self(this);
    _treasureSubscription = h->acOnDie.Subscribe([self](engine::GameObject* attacker) {
      if (ZombieResourceBigBoy* boss = self.Get()) boss->OnDropTreasure(attacker);
    });
  }
}

void ZombieResourceBigBoy::CheckForChallenge() {
  // Keeps the ordinary zombie count, so one boss killed during a challenge is reported to both
  // counters.
  ZombieResource::CheckForChallenge();
  ChallengeProgress::AddAmountChallenge(ChallengeType::KILL_THE_BIG_BOSS, 1);
}

void ZombieResourceBigBoy::SetWeaponStats(engine::AssetRef<WeaponStats> stats) {
  if (CharacterUseWeapon* weapon = UseWeaponComponent()) weapon->SetWeaponStats(std::move(stats));
}

void ZombieResourceBigBoy::OnDropTreasure(engine::GameObject* attacker) {
  (void)attacker;
  if (!itemTreasure) return;
  engine::GameObject* go =
      engine::Instantiate(itemTreasure.Get(), transform()->position(), glm::quat(1, 0, 0, 0));
  Treasure* treasure = go ? go->GetComponent<Treasure>() : nullptr;
  if (!treasure) return;
  // The amount goes in before OnShow, so the treasure already has it when shown.
  treasure->SetAmountCoinGift(amountCoinGift);
  treasure->OnShow();
}

}  // namespace game
