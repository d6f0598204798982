/*
 * Runs a countdown coroutine and an image fade side by side while the warning board is up. A new
 * show clears what is left of both before starting again, and a run ends either through Close or
 * when the coroutine reaches zero. The fade's six legs of 0.5 s last as long as the count from 3.
 */
#include "game/screens/UI_WarningCoolDownBoss.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/StringFormat.h"
#include "game/ui/text/Localization.h"

namespace game {

void UI_WarningCoolDownBoss::ShowLayer() {
  BaseInGameBoard::ShowLayer();
  canCloseByCloseAll = false;
  _countDown.Stop();
  // Must come before CountDown, which saves the image's current alpha: a fade caught halfway would
  // otherwise have its dimmed value saved as the normal one.
  StopFlash();
  _countDown = StartCoroutine(CountDown());
}

void UI_WarningCoolDownBoss::Close() {
  BaseInGameBoard::Close();
  _countDown.Stop();
  StopFlash();
}

void UI_WarningCoolDownBoss::StopFlash() {
  // A fade that ran to its end needs no reset, because an even number of yoyo legs finishes at the
  // starting colour.
  if (!_flash.IsActive()) return;
  _flash.Kill();
  if (engine::Image* image = imgWarning.Get()) image->color.a = _imageAlpha;
}

engine::Task UI_WarningCoolDownBoss::CountDown() {
  int counter = kCountFrom;
  if (engine::Image* image = imgWarning.Get()) {
    _imageAlpha = image->color.a;
    engine::Ref<engine::Image> target(image);
    _flash = engine::TweenColor(
                 image,
                 [target] {
                   const engine::Image* i = target.Get();
                   return i ? glm::vec4(i->color.r, i->color.g, i->color.b, i->color.a) : glm::vec4(0.0f);
                 },
                 [target](glm::vec4 c) {
                   if (engine::Image* i = target.Get()) i->color = engine::Color(c.r, c.g, c.b, c.a);
                 },
                 glm::vec4(image->color.r, image->color.g, image->color.b, 0.0f), kFlashSeconds)
                 .SetLoops(kFlashLegs, engine::LoopType::Yoyo);
  }
  while (true) {
    // The text shows 3 at 0 s, 2 at 1 s and 1 at 2 s; at 3 s the counter is 0 and the board
    // closes.
    if (counter <= 0) {
      // The close without stopping this very task (it ends here).
      BaseInGameBoard::Close();
      StopFlash();
      co_return;
    }
    if (engine::Text* text = txtShowWarning.Get())
      text->text = Localization::TextOr("boss.warning", kWarningFormat, counter);
    --counter;
    co_await engine::WaitForSeconds(1.0);
  }
}

}  // namespace game
