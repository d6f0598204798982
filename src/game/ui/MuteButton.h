#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

// The music or sound-effect toggle of the settings screen. A click plays UI_Touch, toggles the
// AudioAssistant's mute and redraws: objOff is shown while that sound is muted, objOn otherwise
// (the images' objects are switched on and off; an image on the button's own object is enabled
// and disabled instead, so the button never switches itself off).
class MuteButton : public engine::Behaviour {
 public:
  enum class TypeVolumeButton : int { MUSIC = 0, SFX = 1 };

  ENGINE_COMPONENT(MuteButton, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<MuteButton>& t) {
    t.Field("btnClicker", &MuteButton::btnClicker)
        .Field("objOn", &MuteButton::objOn)
        .Field("objOff", &MuteButton::objOff)
        .Field("typeVolumeButton", &MuteButton::typeVolumeButton);
  }

  // ---- authored
  engine::Ref<engine::Button> btnClicker;  // the button on the object when not set
  engine::Ref<engine::Image> objOn;
  engine::Ref<engine::Image> objOff;
  TypeVolumeButton typeVolumeButton = TypeVolumeButton::MUSIC;

  // Takes the button and listens to its clicks.
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // Shows objOn or objOff for the current mute state.
  void Redraw();
  // What a click does: UI_Touch, the toggle, the redraw.
  void OnClick();
  // Whether the sound this button switches is muted now (the player's flag, or the stored one
  // before a player exists).
  bool IsMuted() const;

 private:
  static void Show(engine::Image* image, bool shown, const engine::GameObject* self);

  engine::EventSubscription _click;
};

}  // namespace game
