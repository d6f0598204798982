#pragma once

#include "engine/data/Reflection.h"
#include "game/ui/AbsUICanvas.h"

namespace game {

// The settings screen (key SETTING), opened by the HUD's settings button. Everything on it is a
// shared widget: the music and sound toggles (MuteButton), the vibration toggle (VibrateButton),
// click sounds (ButtonSound), buttons that open other screens (ButtonOpenLayer: the language
// screen, the pause screen) and the layer base's close button.
class UI_Setting : public AbsUICanvas {
 public:
  ENGINE_COMPONENT(UI_Setting, AbsUICanvas)
};

}  // namespace game
