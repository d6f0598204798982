/*
 * Switches the loading overlay's object on and off and runs the optional timer that hides it
 * again.
 */
#include "game/ui/UICanvasLoading.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ui/UICanvasController.h"

namespace game {

void UICanvasLoading::ShowLoading(bool autoHide) {
  gameObject()->SetActive(true);
  if (autoHide) StartCoroutine(AutoHide());
}

void UICanvasLoading::HideLoading() {
  ENGINE_TRACE("Close Loading");
  StopAllCoroutines();
  gameObject()->SetActive(false);
}

engine::Task UICanvasLoading::AutoHide() {
  co_await engine::WaitForSeconds(kAutoHideSeconds);
  // Without a manager the overlay hides itself, so the timer still takes effect.
  if (UICanvasController* controller = UICanvasController::Instance())
    controller->HideLoading();
  else
    HideLoading();
}

}  // namespace game
