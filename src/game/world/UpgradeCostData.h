#pragma once

#include <vector>

#include "engine/data/Reflection.h"
#include "game/foundation/CurrencyType.h"
#include "game/world/CurrencyQuantityData.h"

namespace game {

// A cost, or more generally a bag of amounts by currency. A currency normally occurs at most once;
// lookups use its first entry.
struct UpgradeCostData {
  ENGINE_STRUCT(UpgradeCostData)
  std::vector<CurrencyQuantityData> allCostToUpgrade;
  static void Reflect(engine::TypeBuilder<UpgradeCostData>& t) {
    t.Field("allCostToUpgrade", &UpgradeCostData::allCostToUpgrade);
  }

  // amount >= the quantity of the first entry of `type`; false when there is no entry of `type`.
  bool IsEnoughResource(CURRENCY_TYPE type, int amount) const;
  // The quantity of the first entry of `type`; 0 when there is none.
  int GetValueTypeCurrency(CURRENCY_TYPE type) const;
  // Appends an entry (authoring aid).
  void AddCurrencyCost(CURRENCY_TYPE type, int quantity);
};

}  // namespace game
