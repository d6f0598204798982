#pragma once

#include "engine/core/Transform.h"
#include "engine/data/Reflection.h"
#include "game/foundation/BasePoolElement.h"

namespace game {

// A view of a character's health: the floating bar over a damaged character (HealthBar) or the
// player's hearts in the HUD (UIHealthBar).
class BaseHealthBar : public BasePoolElement {
 public:
  ENGINE_COMPONENT(BaseHealthBar, BasePoolElement)

  virtual void SetActive(int currentHealth, int maxHealth, bool isDamage) {
    (void)currentHealth;
    (void)maxHealth;
    (void)isDamage;
  }
  virtual void SetTarget(engine::Transform* target) { (void)target; }
};

}  // namespace game
