/*
 * Connects a button to one of the two mute settings and keeps its pair of images in step with it.
 * Awake subscribes OnClick, which asks the AudioAssistant to toggle and then redraws; OnEnable
 * redraws too, picking up a change made while the object was disabled.
 */
#include "game/ui/MuteButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/ui/AudioAssistant.h"

namespace game {

void MuteButton::Awake() {
  if (!btnClicker) btnClicker = GetComponent<engine::Button>();
  engine::Button* button = btnClicker.Get();
  if (!button) {
    engine::Log::Error("Mute button has no button to listen to: " + gameObject()->name());
    return;
  }
  engine::Ref<MuteButton> self = this;
  _click = button->onClick.Subscribe([self] {
    // The handler holds a Ref, not a bare pointer, so a click after destruction does nothing.
    if (MuteButton* b = self.Get()) b->OnClick();
  });
}

void MuteButton::OnEnable() { Redraw(); }

void MuteButton::OnDestroy() { _click.Reset(); }

bool MuteButton::IsMuted() const {
  const bool effects = typeVolumeButton == TypeVolumeButton::SFX;
  if (const AudioAssistant* audio = AudioAssistant::instance.Get())
    return effects ? audio->sfx_mode : audio->mute;
  // Without a player the stored value decides: 1 is muted, and a missing key reads as 0, not
  // muted.
  return engine::KeyValueStore::Current().GetInt(
             effects ? AudioAssistant::KEY_SFX_MUTE : AudioAssistant::KEY_MUSIC_MUTE, 0) == 1;
}

void MuteButton::Redraw() {
  const bool muted = IsMuted();
  Show(objOff.Get(), muted, gameObject());
  Show(objOn.Get(), !muted, gameObject());
}

void MuteButton::OnClick() {
  // Requested before the toggle, so under the old mute state.
  AudioAssistant::Shot(NameSound::UI_Touch);
  if (AudioAssistant* audio = AudioAssistant::instance.Get()) {
    if (typeVolumeButton == TypeVolumeButton::SFX)
      audio->MuteSFX();
    else
      audio->MuteMusic();
  } else {
    engine::Log::Warning("Mute button clicked without an audio assistant: " + gameObject()->name());
  }
  Redraw();
}

void MuteButton::Show(engine::Image* image, bool shown, const engine::GameObject* self) {
  if (!image) return;
  if (image->gameObject() == self)
    image->SetEnabled(shown);
  else
    image->gameObject()->SetActive(shown);
}

}  // namespace game
