#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

// The HUD's fixed booster button for one booster of the table (its UI_BUTTON row). A tap plays a
// rewarded ad; a watched ad starts the booster. While the booster runs the button is not
// interactable and shows the countdown ("ACTIVATING 97S"), redrawn on every heartbeat while the
// button is enabled.
class BoosterButton : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(BoosterButton, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<BoosterButton>& t) {
    t.Field("btnBooster", &BoosterButton::btnBooster)
        .Field("txtCountdown", &BoosterButton::txtCountdown)
        .Field("contentShowWhenReady", &BoosterButton::contentShowWhenReady)
        .Field("idBooster", &BoosterButton::idBooster);
  }

  static constexpr const char* kPlacementText = "UIBooster";

  engine::Ref<engine::Button> btnBooster;
  engine::Ref<engine::Text> txtCountdown;
  engine::Ref<engine::GameObject> contentShowWhenReady;
  int idBooster = 1;

  // By the HUD at its start: the click listener, the idle artwork shown, the countdown hidden.
  void Init();
  void SetActive(bool active);
  // Follows the booster manager's state for idBooster.
  void Reload();
  void OnClickBooster();
  // Only a watched ad starts the booster.
  void OnWatchVidBoosterDone(bool isDone);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ListenToHeartbeat();

  engine::EventSubscription _click;
  engine::EventSubscription _heartbeat;
};

}  // namespace game
