/*
 * Locks a button on click, runs one replaceable action, and unlocks it when the scale punch ends.
 * The click subscription made in Init leads to PerformActionAnimation, which uses SetInteraction
 * for both ends of the lock. Callbacks hold a Ref and test it, since the object can be gone by the
 * time they run.
 */
#include "game/ui/widgets/ExtendButton.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

void ExtendButton::Awake() { Init(); }

void ExtendButton::Init() {
  if (isInited) return;
  isInited = true;
  if (!button) button = GetComponent<engine::Button>();
  if (!button) button = gameObject()->AddComponent<engine::Button>();
  if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
  if (engine::Button* b = button.Get()) {
    engine::Ref<ExtendButton> self = this;
    _click = b->onClick.Subscribe([self] {
      if (ExtendButton* e = self.Get()) e->PerformActionAnimation();
    });
  }
}

void ExtendButton::OnDestroy() {
  _click.Reset();
  _punch.Kill();
}

void ExtendButton::AddListener(std::function<void()> action) {
  if (action) baseAction = std::move(action);
}

void ExtendButton::SetInteraction(bool isInteraction) {
  // Lets a caller lock the button before Awake has run; isInited turns the later call into a
  // no-op.
  Init();
  if (engine::Button* b = button.Get()) b->interactable = isInteraction;
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = isInteraction ? 1.0f : kLockedAlpha;
}

void ExtendButton::PerformActionAnimation() {
  SetInteraction(false);
  engine::Ref<ExtendButton> self = this;
  if (baseAction) {
    // A copy: the action may replace itself or destroy this button.
    std::function<void()> action = baseAction;
    action();
    // Members may be touched again only if the object survived its own action.
    if (!self) return;
  }
  _punch.Kill();
  _punch = engine::TweenPunchScale(transform(), vectorScale, delayAnim, 0, 0.0f).OnComplete([self] {
    if (ExtendButton* e = self.Get()) e->SetInteraction(true);
  });
  // A punch that cannot run (no world) must not leave the button locked for good.
  if (!_punch.IsActive()) SetInteraction(true);
}

}  // namespace game
