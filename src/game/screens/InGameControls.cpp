/*
 * Connects joystick, heart bar and gameplay driver through four subscriptions made in Start and
 * dropped in OnDestroy. Joystick callbacks look the driver up on each call, while the driver's own
 * events need it to exist when Start runs.
 */
#include "game/screens/InGameControls.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/characters/CharacterMovementController.h"
#include "game/characters/UIHealthBar.h"
#include "game/world/GameManager.h"

namespace game {

void InGameControls::Start() {
  CharacterMovementController* stick = joystick.Get();
  GameManager* gm = GameManager::Instance();
  if (stick) {
    // The joystick needs the root canvas's camera and render mode; without a canvas it gets no
    // camera and overlay mode.
    const engine::Canvas* canvas = stick->gameObject()->GetComponentInParent<engine::Canvas>(true);
    const engine::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    stick->Init(root ? root->eventCamera() : nullptr,
                root ? root->effectiveRenderMode() : engine::RenderMode::ScreenSpaceOverlay);
    stick->isInteractive = true;
    _valueSubscription = stick->JoystickValue.Subscribe([](glm::vec2 value) {
      if (GameManager* manager = GameManager::Instance()) manager->MoveCharacterByDirection(value);
    });
    _upSubscription = stick->OnPointerUpEvent.Subscribe([] {
      if (GameManager* manager = GameManager::Instance()) manager->OnInputMoving();
    });
  }
  if (!gm) return;
  engine::Ref<CharacterMovementController> stickRef = stick;
  _inputSubscription = gm->DelegateActiveInput.Subscribe([stickRef](bool isActive) {
    CharacterMovementController* s = stickRef.Get();
    if (!s) return;
    s->isInteractive = isActive;
    // Input switched off in mid-drag would otherwise leave the last direction standing in the
    // joystick.
    if (!isActive) s->_joystickValue = glm::vec2(0.0f);
  });
  engine::Ref<UIHealthBar> barRef = healthBar;
  _reloadSubscription = gm->DelegateOnReloadRegion.Subscribe([barRef] {
    // The driver gets a null bar when the bar is missing or already gone.
    if (GameManager* manager = GameManager::Instance()) manager->ApplyHealthBar(barRef.Get());
  });
}

void InGameControls::OnDestroy() {
  _valueSubscription.Reset();
  _upSubscription.Reset();
  _inputSubscription.Reset();
  _reloadSubscription.Reset();
}

}  // namespace game
