#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "game/foundation/CurrencyType.h"
#include "game/world/SimpleCurrencyShow.h"
#include "game/world/UpgradeCostData.h"

namespace game {

// The floating label over a construction site: one slot per cost entry, counting down what is
// still missing. A pooled object (pool REQUIREMENT).
class Canvas_Requirement : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(Canvas_Requirement, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<Canvas_Requirement>& t) {
    t.Field("listAllCurrency", &Canvas_Requirement::listAllCurrency);
  }

  // At least as many slots as the longest first-level cost (extra entries are logged and not shown).
  std::vector<engine::Ref<SimpleCurrencyShow>> listAllCurrency;

  void SetAllCost(const UpgradeCostData& cost);
  // Every slot of `type` shows max(remain, 0).
  void SetRemain(CURRENCY_TYPE type, int remain);
};

}  // namespace game
