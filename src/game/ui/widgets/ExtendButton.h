#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

// A button that punches its scale when clicked and stays locked until the punch is over: a click
// makes it not interactable (canvas group at 0.7), runs its action, punches the object's scale by
// vectorScale over delayAnim seconds of scaled game time, and unlocks it (alpha 1) when the punch
// completes. So a second tap during the punch does nothing, and while the time scale is 0 the
// button stays locked.
class ExtendButton : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(ExtendButton, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<ExtendButton>& t) {
    t.Field("button", &ExtendButton::button)
        .Field("delayAnim", &ExtendButton::delayAnim)
        .Field("vectorScale", &ExtendButton::vectorScale)
        .Field("canvasGroup", &ExtendButton::canvasGroup);
  }

  static constexpr float kLockedAlpha = 0.7f;

  // ---- authored
  engine::Ref<engine::Button> button;  // the button on the object when not set (added if none)
  float delayAnim = 0.35f;
  glm::vec3 vectorScale{0.1f, 0.1f, 0.1f};
  engine::Ref<engine::CanvasGroup> canvasGroup;  // the one on the object when not set; may be none

  // The single click action (may be empty).
  std::function<void()> baseAction;
  bool isInited = false;

  // Init once.
  void Awake() override;
  void OnDestroy() override;

  // Takes the button (adding one if the object has none) and the canvas group, and listens to the
  // button's clicks. Runs once.
  void Init();
  // Makes `action` the click action (replacing the one before); an empty action changes nothing.
  void AddListener(std::function<void()> action);
  // Init if needed; interactable = isInteraction; canvas-group alpha 1 when interactable, 0.7 when not.
  void SetInteraction(bool isInteraction);
  // What a click does.
  void PerformActionAnimation();

  bool IsPunching() const { return _punch.IsActive(); }

 private:
  engine::EventSubscription _click;
  engine::TweenHandle _punch;
};

}  // namespace game
