#pragma once

#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/AbsUICanvas.h"
#include "game/ui/widgets/UILayoutUpdate.h"

namespace game {

// The pause screen (key PAUSE_MENU): continue and quit. Quitting closes this screen and opens the
// quit confirmation once it has hidden (at once without a close transition, at the end of it
// otherwise). The quit button shows only while isEnableQuitButton is set.
class UI_Pause : public AbsUICanvas {
 public:
  ENGINE_COMPONENT(UI_Pause, AbsUICanvas)
  static void Reflect(engine::TypeBuilder<UI_Pause>& t) {
    t.Field("btnContinues", &UI_Pause::btnContinues)
        .Field("btnQuit", &UI_Pause::btnQuit)
        .Field("levelText", &UI_Pause::levelText)
        .Field("uiLayoutUpdate", &UI_Pause::uiLayoutUpdate);
  }

  inline static bool isEnableQuitButton = true;

  // ---- authored
  engine::Ref<engine::Button> btnContinues;
  engine::Ref<engine::Button> btnQuit;
  engine::Ref<engine::Text> levelText;  // authored text; the code leaves it alone
  engine::Ref<UILayoutUpdate> uiLayoutUpdate;

  // Continue → OnClickContinue, quit → OnClickQuit.
  void StartLayer() override;
  // The quit button follows isEnableQuitButton; the button row is laid out again.
  void ShowLayer() override;
  void OnClickContinue();
  // Adds "open CONFIRM_QUIT" to the one-shot close listener, then closes.
  void OnClickQuit();
  void OnDestroy() override;

 private:
  engine::EventSubscription _continueClick;
  engine::EventSubscription _quitClick;
};

}  // namespace game
