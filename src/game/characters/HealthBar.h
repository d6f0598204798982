#pragma once

#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Image.h"
#include "game/characters/BaseHealthBar.h"

namespace game {

// The floating bar over a damaged character: follows its target 2 units up, faces the camera, and
// goes back to its pool liveTime seconds after the last change.
class HealthBar : public BaseHealthBar {
 public:
  ENGINE_COMPONENT(HealthBar, BaseHealthBar)
  static void Reflect(engine::TypeBuilder<HealthBar>& t) {
    t.Field("imgHealthFill", &HealthBar::imgHealthFill).Field("liveTime", &HealthBar::liveTime);
  }

  engine::Ref<engine::Image> imgHealthFill;
  float liveTime = 0.5f;
  float cachedTime = 0.0f;
  engine::Ref<engine::Transform> target;

  void SetActive(int currentHealth, int maxHealth, bool isDamage) override;
  void SetTarget(engine::Transform* value) override { target = value; }
  void Update() override;
};

}  // namespace game
