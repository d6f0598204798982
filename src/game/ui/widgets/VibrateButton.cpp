/*
 * Flips a stored boolean on each click and mirrors it in two images. No copy of the setting is
 * kept here: Redraw reads the store each time, so enabling the object also picks up a change made
 * elsewhere.
 */
#include "game/ui/widgets/VibrateButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/foundation/ExtendedPrefs.h"
#include "game/foundation/StringHelper.h"
#include "game/ui/AudioAssistant.h"

namespace game {

bool VibrateButton::IsVibrateOn() { return ExtendedPrefs::GetBool(StringHelper::KEY_SAVE_VIBRATE, true); }

void VibrateButton::Awake() {
  if (!btnClicker) btnClicker = GetComponent<engine::Button>();
  engine::Button* button = btnClicker.Get();
  if (!button) {
    engine::Log::Error("Vibration toggle has no button to listen to: " + gameObject()->name());
    // Without a button the images still follow the setting through OnEnable, but there is no click
    // to subscribe to.
    return;
  }
  engine::Ref<VibrateButton> self = this;
  _click = button->onClick.Subscribe([self] {
    if (VibrateButton* v = self.Get()) v->OnClick();
  });
}

void VibrateButton::OnEnable() { Redraw(); }

void VibrateButton::OnDestroy() { _click.Reset(); }

void VibrateButton::Redraw() {
  const bool on = IsVibrateOn();
  Show(objOn.Get(), on, gameObject());
  Show(objOff.Get(), !on, gameObject());
}

void VibrateButton::OnClick() {
  AudioAssistant::Shot(NameSound::UI_Touch);
  // The store has to be written before Redraw, which reads the setting back from it.
  ExtendedPrefs::SetBool(StringHelper::KEY_SAVE_VIBRATE, !IsVibrateOn());
  Redraw();
}

void VibrateButton::Show(engine::Image* image, bool shown, const engine::GameObject* self) {
  if (!image) return;
  if (image->gameObject() == self)
    image->SetEnabled(shown);
  else
    image->gameObject()->SetActive(shown);
}

}  // namespace game
