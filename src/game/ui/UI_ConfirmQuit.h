#pragma once

#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Button.h"
#include "game/ui/AbsUICanvas.h"

namespace game {

// The quit confirmation (key CONFIRM_QUIT) the pause screen opens when it closes through its quit
// button. Every button closes it; the quit button then asks the front end to end the program
// (engine::Application::Quit: the front end saves the store and exits after the frame).
class UI_ConfirmQuit : public AbsUICanvas {
 public:
  ENGINE_COMPONENT(UI_ConfirmQuit, AbsUICanvas)
  static void Reflect(engine::TypeBuilder<UI_ConfirmQuit>& t) {
    t.Field("btnClose", &UI_ConfirmQuit::btnClose)
        .Field("btnQuit", &UI_ConfirmQuit::btnQuit)
        .Field("btnContinue", &UI_ConfirmQuit::btnContinue);
  }

  // ---- authored
  engine::Ref<engine::Button> btnClose;
  engine::Ref<engine::Button> btnQuit;
  engine::Ref<engine::Button> btnContinue;

  // Wires btnClose and btnContinue to Close() and btnQuit to OnClickQuit().
  void StartLayer() override;
  // Closes the dialogue like the other two buttons, then asks for the end of the program.
  void OnClickQuit();
};

}  // namespace game
