#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/Reflection.h"

namespace game {

// The extra amount a character gets on every drop it picks up (the player's bought loot level,
// a survivor's shelter bonus).
class LootBonusable : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(LootBonusable, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<LootBonusable>& t) {
    t.Field("amountLootBonus", &LootBonusable::amountLootBonus);
  }

  int amountLootBonus = 0;

  void SetAmountBonus(int amount) { amountLootBonus = amount; }
  void AddAmountBonus(int amount) { amountLootBonus += amount; }
};

}  // namespace game
