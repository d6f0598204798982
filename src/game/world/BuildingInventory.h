#pragma once

#include <vector>

#include "game/foundation/CurrencyType.h"
#include "game/world/CurrencyQuantityData.h"

namespace game {

// A building's progress in the player's profile: its level and, while it is not built, how much
// of each currency of its first cost level has been poured into it.
class BuildingInventory {
 public:
  BuildingInventory() = default;
  BuildingInventory(int id, int level) : idBuilding(id), levelBuilding(level) {}

  int idBuilding = 0;
  // 0 = not built.
  int levelBuilding = 0;
  // One entry per currency of the first cost level; loaded only for buildings at level 0.
  std::vector<CurrencyQuantityData> currentStoreResource;

  // The quantity of the first entry of `type`; 0 when there is none.
  int GetAmountCurrency(CURRENCY_TYPE type) const;
  // Sets the first entry of `type`; without one nothing changes (no entry is added).
  void SetAmountCurrency(CURRENCY_TYPE type, int amount);
};

}  // namespace game
