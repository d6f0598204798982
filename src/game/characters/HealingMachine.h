#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"

namespace game {

class Health;

// The heal station of a home base or shelter: every healInterval seconds it heals each listed
// character by healAmount, then drops those now at full health (they must come back in to be
// healed again).
class HealingMachine : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(HealingMachine, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<HealingMachine>& t) {
    t.Field("healInterval", &HealingMachine::healInterval).Field("healAmount", &HealingMachine::healAmount);
  }

  float healInterval = 1.0f;
  int healAmount = 1;
  double cachedLasTimeHeal = 0.0;

  void AddToListHealth(Health* h);
  void RemoveFromListHealth(Health* h);
  bool IsHealing(const Health* h) const;

  void Update() override;

 private:
  std::vector<engine::Ref<Health>> listHealth;
};

}  // namespace game
