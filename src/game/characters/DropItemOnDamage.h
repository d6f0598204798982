#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "game/characters/Health.h"
#include "game/foundation/MiniPool.h"

namespace game {

// Bursts drops out of a zombie: amountItem drops of its currency for every full 100 points of
// damage one hit takes away.
class DropItemOnDamage : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(DropItemOnDamage, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<DropItemOnDamage>& t) {
    t.Field("health", &DropItemOnDamage::health)
        .Field("miniPool", &DropItemOnDamage::miniPool)
        .Field("amountItem", &DropItemOnDamage::amountItem)
        .Field("quantityPerItem", &DropItemOnDamage::quantityPerItem)
        .Field("idItem", &DropItemOnDamage::idItem);
  }

  static constexpr int kDamagePerBurst = 100;

  engine::Ref<Health> health;
  // The ITEM_DROP pool; the gameplay driver's when left empty.
  engine::Ref<MiniPool> miniPool;
  int amountItem = 1;
  int quantityPerItem = 1;
  int idItem = 0;

  void SetIdCurrency(int id) { idItem = id; }
  void SetQuantity(int quantity) { quantityPerItem = quantity; }
  // Drops for one hit that took `amount` points.
  static int DropsForDamage(int amount, int amountItem);
  void OnDamage(int amount);

  void Start() override;

 private:
  engine::EventSubscription _damageSubscription;
};

}  // namespace game
