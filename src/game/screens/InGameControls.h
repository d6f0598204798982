#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"

namespace game {

class CharacterMovementController;
class UIHealthBar;

// The HUD's wiring of the player's controls: it sets the joystick up, sends its value to the
// gameplay driver (which walks the player), switches it off and on with the driver's input event
// (zeroing the value), and hands the heart bar to the player whenever the region is (re)loaded.
class InGameControls : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(InGameControls, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<InGameControls>& t) {
    t.Field("joystick", &InGameControls::joystick).Field("healthBar", &InGameControls::healthBar);
  }

  engine::Ref<CharacterMovementController> joystick;
  engine::Ref<UIHealthBar> healthBar;

  void Start() override;
  void OnDestroy() override;

 private:
  engine::EventSubscription _valueSubscription;
  engine::EventSubscription _upSubscription;
  engine::EventSubscription _inputSubscription;
  engine::EventSubscription _reloadSubscription;
};

}  // namespace game
