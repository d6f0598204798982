/*
 * Reads and overwrites a building's poured amounts by scanning its list; writes to an absent
 * currency are dropped, so entries must be in place beforehand.
 */
#include "game/world/BuildingInventory.h"

namespace game {

int BuildingInventory::GetAmountCurrency(CURRENCY_TYPE type) const {
  for (const auto& entry : currentStoreResource)
    if (entry.type == type) return entry.quantity;
  return 0;
}

void BuildingInventory::SetAmountCurrency(CURRENCY_TYPE type, int amount) {
  for (auto& entry : currentStoreResource) {
    if (entry.type == type) {
      entry.quantity = amount;
      return;
    }
  }
}

}  // namespace game
