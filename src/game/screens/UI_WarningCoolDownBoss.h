#pragma once

#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/tasks/Task.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/BaseInGameBoard.h"

namespace game {

// The HUD board (BoardIndex WARNING) the big-boss spawner opens a few seconds before a boss comes:
// "BOSS IS COMING in 3", then 2, then 1, one second apart (game time), while imgWarning flashes
// (six half-second fades to transparent and back); it closes itself 3 seconds after it opened.
// The HUD's close-all (death, the skin shop, leaving a building) leaves it up.
class UI_WarningCoolDownBoss : public BaseInGameBoard {
 public:
  ENGINE_COMPONENT(UI_WarningCoolDownBoss, BaseInGameBoard)
  static void Reflect(engine::TypeBuilder<UI_WarningCoolDownBoss>& t) {
    t.Field("txtShowWarning", &UI_WarningCoolDownBoss::txtShowWarning)
        .Field("imgWarning", &UI_WarningCoolDownBoss::imgWarning);
  }

  static constexpr const char* kWarningFormat = "BOSS IS COMING in {0}";
  static constexpr int kCountFrom = 3;
  static constexpr float kFlashSeconds = 0.5f;
  static constexpr int kFlashLegs = 6;

  // ---- authored
  engine::Ref<engine::Text> txtShowWarning;
  engine::Ref<engine::Image> imgWarning;

  // The board base's show, then: not closable by close-all, and the countdown starts (a new
  // show starts it again from 3).
  void ShowLayer() override;
  // The board base's close; the flashing stops with the image back at full colour.
  void Close() override;

 private:
  engine::Task CountDown();
  void StopFlash();

  engine::TaskHandle _countDown;
  engine::TweenHandle _flash;
  float _imageAlpha = 1.0f;  // the image's alpha before the flashing began
};

}  // namespace game
