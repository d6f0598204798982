/*
 * Chooses where a pooled worker walks next and passes the shelter's settings on to its parts.
 * Initialization looks up the pack and loot component that the other methods use, so it has to run
 * before the setters have any effect. GetTarget sets Target together with the distance that counts
 * as having arrived.
 */
#include "game/characters/Survivor.h"

#include "engine/core/GameObject.h"
#include "game/characters/CharacterCollectPack.h"
#include "game/characters/Health.h"
#include "game/characters/LootBonusable.h"
#include "game/characters/ai/AIBrain.h"

namespace game {

void Survivor::Initialization() {
  BasePoolCharacter::Initialization();
  _lootBonusable = gameObject()->GetComponentInChildren<LootBonusable>(true);
  backPack = gameObject()->GetComponentInChildren<CharacterCollectPack>(true);
}

void Survivor::OnRefresh() {
  BasePoolCharacter::OnRefresh();
  if (AIBrain* b = Brain()) b->ActiveBrain(kStartState);
  if (CharacterCollectPack* pack = backPack.Get()) pack->ClearBackPack();
}

void Survivor::GetTarget() {
  Health* h = GetHealth();
  CharacterCollectPack* pack = backPack.Get();
  // A full pack goes home too: hunting on with it would leave every drop on the ground.
  const bool packFull = pack && pack->IsFull();
  // A survivor with 101 points and room in its pack hunts; at 100 points it goes home.
  if (h && h->CurrentHealth() > kHomeHealth && !packFull) {
    ZombieIsland* island = IslandManager();
    // Without an island or a zombie to hunt, the previous target and distance stay in place.
    if (!island) return;
    static const std::vector<CURRENCY_TYPE> kAny;
    engine::Transform* zombie = island->GetRandomTarget(pack ? pack->GetAllType() : kAny);
    if (!zombie) return;
    Target = zombie;
    minCloseToTarget = kCloseToZombie;
    return;
  }
  Target = baseTransform;
  minCloseToTarget = kCloseToHome;
}

void Survivor::SetDeathHandler(std::function<void(engine::GameObject*)> handler) {
  // Dropping the old subscription first also means that an empty handler simply unsubscribes.
  _shelterDeath.Reset();
  if (handler) _shelterDeath = OnDieAction.Subscribe(std::move(handler));
}

void Survivor::SetBonusLoot(int bonusLoot) {
  if (LootBonusable* loot = _lootBonusable.Get()) loot->SetAmountBonus(bonusLoot);
}

void Survivor::SetCurrencyTypeMiner(CURRENCY_TYPE type) {
  if (CharacterCollectPack* pack = backPack.Get()) pack->SetSpecifyType(type);
}

}  // namespace game
