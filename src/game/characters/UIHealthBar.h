#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "game/characters/BaseHealthBar.h"

namespace game {

// The player's hearts in the HUD: a heart is 200 points, a half heart 100; points below a
// multiple of 100 are not shown. Damage flashes the hurt overlay (alpha 1 fading to 0 in 1.5 s).
class UIHealthBar : public BaseHealthBar {
 public:
  ENGINE_COMPONENT(UIHealthBar, BaseHealthBar)
  static void Reflect(engine::TypeBuilder<UIHealthBar>& t) {
    t.Field("listHeartUnits", &UIHealthBar::listHeartUnits).Field("imgDamage", &UIHealthBar::imgDamage);
  }

  static constexpr float kHalfFill = 0.45f;
  static constexpr float kDamageFadeSeconds = 1.5f;

  std::vector<engine::Ref<engine::GameObject>> listHeartUnits;
  engine::Ref<engine::Image> imgDamage;

  void SetActive(int currentHealth, int maxHealth, bool isDamage) override;
  // The heart bar follows nothing.
  void SetTarget(engine::Transform* target) override { (void)target; }

 private:
  engine::TweenHandle _tween;
};

}  // namespace game
