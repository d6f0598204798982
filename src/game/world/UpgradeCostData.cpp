/*
 * Answers questions about a cost by scanning its entries up to the first match.
 */
#include "game/world/UpgradeCostData.h"

namespace game {

bool UpgradeCostData::IsEnoughResource(CURRENCY_TYPE type, int amount) const {
  for (const auto& entry : allCostToUpgrade)
    if (entry.type == type) return amount >= entry.quantity;
  // A currency outside the cost counts as not enough whatever the amount, although
  // GetValueTypeCurrency gives 0 for it.
  return false;
}

int UpgradeCostData::GetValueTypeCurrency(CURRENCY_TYPE type) const {
  for (const auto& entry : allCostToUpgrade)
    if (entry.type == type) return entry.quantity;
  return 0;
}

void UpgradeCostData::AddCurrencyCost(CURRENCY_TYPE type, int quantity) {
  allCostToUpgrade.push_back({type, quantity});
}

}  // namespace game
