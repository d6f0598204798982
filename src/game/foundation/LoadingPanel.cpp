/*
 * Shows and hides the panel by tweening its canvas group's alpha, with _fade holding the current
 * fade so that a new one can end it; Init has to run first to find the group, and without one the
 * panel switches on or off with no fade.
 */
#include "game/foundation/LoadingPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace game {

void LoadingPanel::Init() {
  canvasGroup = GetComponent<engine::CanvasGroup>();
  if (!canvasGroup) engine::Log::Error("Loading panel has no canvas group to fade: " + gameObject()->name());
}

void LoadingPanel::UpdateProcess(float value) {
  if (engine::Image* fill = imgFill.Get()) fill->SetFillAmount(value);
}

void LoadingPanel::FadeIn() {
  _fade.Kill();
  gameObject()->SetActive(true);
  engine::CanvasGroup* group = canvasGroup.Get();
  if (!group) return;
  _fade = engine::TweenAlpha(
      group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f, kFadeSeconds);
}

void LoadingPanel::FadeOut() {
  _fade.Kill();
  engine::CanvasGroup* group = canvasGroup.Get();
  if (!group) {
    gameObject()->SetActive(false);
    return;
  }
  // The callback runs after this call has returned, so it holds a Ref and checks it again in case
  // the panel is gone.
  engine::Ref<LoadingPanel> self = this;
  _fade =
      engine::TweenAlpha(
          group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f, kFadeSeconds)
          .OnComplete([self] {
            if (LoadingPanel* panel = self.Get()) panel->gameObject()->SetActive(false);
          });
}

}  // namespace game
