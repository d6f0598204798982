#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

// The vibration on/off toggle of the settings screen. The setting is the store's boolean
// "KEY_SAVE_VIBRATE" (1 on, 0 off; missing reads as on here). objOn is shown while it is on, objOff
// while it is off, redrawn whenever the toggle is enabled and after each click. A click plays
// UI_Touch and stores the opposite of the current setting (not flushed; the store saves on pause
// and quit).
class VibrateButton : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(VibrateButton, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<VibrateButton>& t) {
    t.Field("btnClicker", &VibrateButton::btnClicker)
        .Field("objOn", &VibrateButton::objOn)
        .Field("objOff", &VibrateButton::objOff);
  }

  // ---- authored
  engine::Ref<engine::Button> btnClicker;  // the button on the object when not set
  engine::Ref<engine::Image> objOn;
  engine::Ref<engine::Image> objOff;

  // The stored setting; a missing key is on.
  static bool IsVibrateOn();

  // Takes the button and listens to its clicks.
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  void Redraw();
  void OnClick();

 private:
  // The image's object is switched on and off; an image on the toggle's own object is enabled and
  // disabled instead, so the toggle never switches itself off.
  static void Show(engine::Image* image, bool shown, const engine::GameObject* self);

  engine::EventSubscription _click;
};

}  // namespace game
