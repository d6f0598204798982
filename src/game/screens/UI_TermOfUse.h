#pragma once

#include "engine/data/Reflection.h"
#include "game/ui/AbsUICanvas.h"

namespace game {

// The terms-of-use screen (key TERMS_OF_USE), opened once, on the first run, by the day check.
// A static page: everything it does is the layer base's; its template's close button (the base's
// close button) and the back key close it.
class UI_TermOfUse : public AbsUICanvas {
 public:
  ENGINE_COMPONENT(UI_TermOfUse, AbsUICanvas)
};

}  // namespace game
