/*
 * Fills the requirement label from a cost table and then updates the numbers by currency:
 * SetAllCost gives each slot its type, and SetRemain finds slots by that type.
 */
#include "game/world/Canvas_Requirement.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void Canvas_Requirement::SetAllCost(const UpgradeCostData& cost) {
  // The label is pooled, so slots past the new cost's entries are cleared of what an earlier site
  // showed.
  for (const auto& slot : listAllCurrency)
    if (SimpleCurrencyShow* s = slot.Get()) s->Clear();
  const auto& entries = cost.allCostToUpgrade;
  if (entries.size() > listAllCurrency.size())
    engine::Log::Warning("Requirement label has " + std::to_string(listAllCurrency.size()) +
                         " slots for a cost of " + std::to_string(entries.size()) +
                         " entries: " + gameObject()->name());
  const std::size_t shown = std::min(entries.size(), listAllCurrency.size());
  for (std::size_t i = 0; i < shown; ++i) {
    SimpleCurrencyShow* slot = listAllCurrency[i].Get();
    // An empty slot still uses up entry i; the entry does not move to the next slot.
    if (!slot) continue;
    slot->gameObject()->SetActive(true);
    slot->SetType(entries[i].type);
    slot->SetValue(std::to_string(entries[i].quantity));
  }
}

void Canvas_Requirement::SetRemain(CURRENCY_TYPE type, int remain) {
  for (const auto& slot : listAllCurrency) {
    SimpleCurrencyShow* s = slot.Get();
    if (s && s->GetTypeCurrency() == type) s->SetValue(std::to_string(std::max(remain, 0)));
  }
}

}  // namespace game
