/*
 * Drives the animator flags that choose a camera view and runs a queue of short zooms on the main
 * virtual camera. ZoomToMe adds a target and starts ZoomTask if none is running; a running task
 * picks up later targets itself. _running marks that the view and controls are borrowed, and
 * either the end of ZoomTask or OnDisable gives them back.
 */
#include "game/characters/CameraZoomOver.h"

#include "game/world/GameManager.h"

namespace game {

void CameraZoomOver::OnStartTrigger(TriggerIndex index) {
  engine::Animator* a = animator.Get();
  if (!a) return;
  if (index == TriggerIndex::MAIN_BUILDING)
    a->SetBool(kIsZoom, true);
  else if (index == TriggerIndex::SHOP_BUILDING)
    a->SetBool(kIsSkin, true);
}

void CameraZoomOver::OnEndTrigger() {
  if (engine::Animator* a = animator.Get()) {
    a->SetBool(kIsZoom, false);
    a->SetBool(kIsSkin, false);
  }
}

bool CameraZoomOver::IsMainVCamAtTop() const {
  const engine::Animator* a = animator.Get();
  // Without an animator the view counts as being at the top, so a queued zoom does not wait
  // forever.
  return !a || (!a->GetBool(kIsZoom) && !a->GetBool(kIsSkin));
}

void CameraZoomOver::ZoomToMe(engine::Transform* toZoom) {
  if (!toZoom) return;
  _queue.emplace_back(toZoom);
  if (_running) return;
  // The queue is emptied here so that an old target does not turn up in a later zoom.
  if (!gameObject()->activeInHierarchy()) {
    _queue.clear();
    return;
  }
  _running = true;
  StartCoroutine(ZoomTask());
}

engine::Task CameraZoomOver::ZoomTask() {
  if (GameManager* gm = GameManager::Instance()) gm->SetStateAttackPlayer(false);
  // The view to come back to: remembered once, before the first of the queued zooms.
  if (engine::VirtualCameraBase* vcam = mainVirtualCamera.Get()) _followBefore = vcam->Follow();
  while (!_queue.empty()) {
    co_await engine::WaitUntil([this] { return IsMainVCamAtTop(); });
    engine::Transform* target = _queue.front().Get();
    _queue.pop_front();
    // A target that vanished while queued is skipped without spending the two seconds.
    if (!target) continue;
    if (engine::VirtualCameraBase* vcam = mainVirtualCamera.Get()) vcam->SetFollow(target);
    // Input stops only when a target is shown, while attacks are already paused during the wait
    // above.
    if (GameManager* gm = GameManager::Instance()) gm->StateInteractive(false);
    co_await engine::WaitForSeconds(kZoomSeconds);
  }
  if (GameManager* gm = GameManager::Instance()) gm->StateInteractive(true);
  if (engine::VirtualCameraBase* vcam = mainVirtualCamera.Get()) vcam->SetFollow(_followBefore.Get());
  if (GameManager* gm = GameManager::Instance()) gm->SetStateAttackPlayer(true);
  _running = false;
}

void CameraZoomOver::OnDisable() {
  // The task ended with the object: give the view and the controls back.
  if (!_running) return;
  _running = false;
  _queue.clear();
  if (engine::VirtualCameraBase* vcam = mainVirtualCamera.Get()) vcam->SetFollow(_followBefore.Get());
  if (GameManager* gm = GameManager::Instance()) {
    gm->StateInteractive(true);
    gm->SetStateAttackPlayer(true);
  }
}

}  // namespace game
