/*
 * Shows the hand and loops it along its waypoints through one tween handle, which closing and
 * destruction both kill.
 */
#include "game/screens/TweenHandTut.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace game {

void TweenHandTut::OpenTutHandPanel() {
  engine::Transform* hand = transfHand.Get();
  if (!hand) return;
  hand->gameObject()->SetActive(true);
  // Reopening must stop the earlier endless tween, or two would move the same hand. Without
  // waypoints the hand stays visible but still.
  _tween.Kill();
  if (waypoint.empty()) return;
  engine::PathOptions options;
  options.local = true;
  options.resolution = 10;
  _tween = engine::TweenPath(hand, waypoint, kPassSeconds, options)
               .SetEase(engine::Ease::Flash)
               .SetLoops(-1, engine::LoopType::Restart);
}

void TweenHandTut::CloseTutPanel() {
  _tween.Kill();
  if (engine::Transform* hand = transfHand.Get()) hand->gameObject()->SetActive(false);
}

void TweenHandTut::OnDestroy() { _tween.Kill(); }

}  // namespace game
