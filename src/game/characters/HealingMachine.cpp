/*
 * Heals a list of characters on one shared timer: callers add and remove entries, and Update heals
 * them and prunes the list.
 */
#include "game/characters/HealingMachine.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/characters/Health.h"

namespace game {

void HealingMachine::AddToListHealth(Health* h) {
  // Duplicates are refused, since a character listed twice would be healed twice per round.
  if (h && !IsHealing(h)) listHealth.emplace_back(h);
}

void HealingMachine::RemoveFromListHealth(Health* h) {
  std::erase_if(listHealth, [h](const engine::Ref<Health>& e) { return e.Get() == h; });
}

bool HealingMachine::IsHealing(const Health* h) const {
  return std::any_of(listHealth.begin(), listHealth.end(),
                     [h](const engine::Ref<Health>& e) { return e.Get() == h; });
}

void HealingMachine::Update() {
  const double now = engine::Time::time();
  // The timer belongs to the machine, so a newcomer may wait anything up to a full interval. A
  // long frame still brings only one round.
  if (now - cachedLasTimeHeal <= healInterval) return;
  cachedLasTimeHeal = now;
  for (const engine::Ref<Health>& e : listHealth)
    if (Health* h = e.Get()) h->Healing(healAmount);
  // Full ones leave, and so do destroyed ones.
  std::erase_if(listHealth, [](const engine::Ref<Health>& e) { return !e || e->IsFullHealth(); });
}

}  // namespace game
