/*
 * Plays the UI_Touch sound on each click of the button beside it, subscribed from Start until
 * OnDestroy.
 */
#include "game/ui/widgets/ButtonSound.h"

#include "game/ui/AudioAssistant.h"

namespace game {

void ButtonSound::Start() {
  engine::Button* button = GetComponent<engine::Button>();
  if (!button) return;
  _click = button->onClick.Subscribe([] { AudioAssistant::Shot(NameSound::UI_Touch); });
}

void ButtonSound::OnDestroy() { _click.Reset(); }

}  // namespace game
