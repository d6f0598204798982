/*
 * Hooks a sound onto the button's click and keeps the listener's id with the button, so destroying
 * this component takes off that listener alone.
 */
#include "game/ui/widgets/ButtonSound.h"

#include "game/ui/AudioAssistant.h"

namespace game {

void ButtonSound::Start() {
  engine::Button* button = GetComponent<engine::Button>();
  if (!button) return;
  _clickListener = button->onClick.AddListener([] { AudioAssistant::Shot(NameSound::UI_Touch); });
  _button = button;
}

void ButtonSound::OnDestroy() {
  if (engine::Button* button = _button.Get()) button->onClick.RemoveListener(_clickListener);
  _button.Reset();
  _clickListener = 0;
}

}  // namespace game
