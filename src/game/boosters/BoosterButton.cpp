/*
 * Ties the HUD's booster button to a rewarded ad on one side and to BoosterManager on the other. A
 * tap requests the ad, a watched ad starts the booster, and the manager's heartbeat event then
 * drives Reload, which redraws the button from the manager's state. The button keeps no running
 * state itself, so the manager remains the one source for it.
 */
#include "game/boosters/BoosterButton.h"

#include "game/boosters/BoosterManager.h"
#include "game/services/RewardedAdRequest.h"

namespace game {

void BoosterButton::Init() {
  // Drops any earlier listener, so a repeated Init cannot make one tap request two ads.
  _click = {};
  if (engine::Button* button = btnBooster.Get())
    _click = button->onClick.Subscribe([this] { OnClickBooster(); });
  if (engine::GameObject* idle = contentShowWhenReady.Get()) idle->SetActive(true);
  if (engine::Text* countdown = txtCountdown.Get()) countdown->gameObject()->SetActive(false);
}

void BoosterButton::SetActive(bool active) { gameObject()->SetActive(active); }

void BoosterButton::Reload() {
  // With no manager loaded, the booster counts as not running and the button shows its idle look.
  const BoosterManager* manager = BoosterManager::Instance();
  const bool running = manager && manager->IsThisBoosterActivating(idBooster);
  if (engine::Button* button = btnBooster.Get()) button->interactable = !running;
  if (engine::GameObject* idle = contentShowWhenReady.Get()) idle->SetActive(!running);
  if (engine::Text* countdown = txtCountdown.Get()) {
    countdown->gameObject()->SetActive(running);
    // running is true only when a manager was found, so manager is not null here.
    if (running) countdown->text = manager->GetRemainTimeBooster(idBooster);
  }
}

void BoosterButton::OnClickBooster() {
  RewardedAdRequest::Request(this, kPlacementText, RewardPlacement::Booster,
                             [this](bool isDone) { OnWatchVidBoosterDone(isDone); });
}

void BoosterButton::OnWatchVidBoosterDone(bool isDone) {
  if (!isDone) return;
  if (BoosterManager* manager = BoosterManager::Instance()) manager->ActiveBooster(idBooster);
  // Redraws at once; otherwise the button would stay tappable until the next heartbeat, up to a
  // second later.
  Reload();
}

void BoosterButton::ListenToHeartbeat() {
  // Update calls this every frame, so an active subscription must end it here.
  if (_heartbeat.IsActive()) return;
  if (BoosterManager* manager = BoosterManager::Instance())
    _heartbeat = manager->OnBoosterUpdate.Subscribe([this] { Reload(); });
}

void BoosterButton::OnEnable() { ListenToHeartbeat(); }

void BoosterButton::OnDisable() { _heartbeat = {}; }

// The button may wake before the gameplay scene's booster manager: it listens once there is one.
void BoosterButton::Update() { ListenToHeartbeat(); }

}  // namespace game
