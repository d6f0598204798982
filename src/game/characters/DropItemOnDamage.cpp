/*
 * Turns the damage its Health reports into pooled drops at the character's position. Start fills
 * in the references that were not authored and subscribes; each hit then goes through
 * DropsForDamage for the count and through the pool for the objects.
 */
#include "game/characters/DropItemOnDamage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/characters/Health.h"
#include "game/characters/ItemDrop.h"
#include "game/world/GameManager.h"

namespace game {

void DropItemOnDamage::Start() {
  if (!health) health = gameObject()->GetComponent<Health>();
  if (Health* h = health.Get())
    _damageSubscription = h->acOnDamaged.Subscribe([this](int amount) { OnDamage(amount); });
  if (!miniPool)
    if (GameManager* manager = GameManager::Instance())
      miniPool = manager->GetPoolByIndex(PoolEnumIndex::ITEM_DROP);
}

// The division discards the remainder and nothing carries over between hits: 250 points with
// amountItem 2 give 4 drops, while two hits of 99 give none.
int DropItemOnDamage::DropsForDamage(int amount, int amountItem) {
  if (amount < kDamagePerBurst) return 0;
  return amount / kDamagePerBurst * amountItem;
}

void DropItemOnDamage::OnDamage(int amount) {
  // Health has already capped the amount at the points that were left, so a blow of 500 against
  // 120 arrives as 120 and counts as one burst.
  const int count = DropsForDamage(amount, amountItem);
  if (count <= 0) return;
  MiniPool* pool = miniPool.Get();
  if (!pool) {
    engine::Log::Error("No drop pool, a hit dropped nothing: " + gameObject()->name());
    return;
  }
  const glm::vec3 at = transform()->position();
  for (int i = 0; i < count; ++i) {
    engine::Transform* t = pool->Spawn(glm::vec3(0.0f));
    if (!t) return;
    t->SetPosition(at);
    auto* drop = t->gameObject()->GetComponent<ItemDrop>();
    if (!drop) {
      engine::Log::Error("Drop pool template has no ItemDrop: " + gameObject()->name());
      // The unusable object goes back to the pool, and the burst ends because the next spawn would
      // use the same template.
      pool->DeSpawn(t);
      return;
    }
    drop->SetValue(idItem, quantityPerItem);
    drop->OnShow();
  }
}

}  // namespace game
