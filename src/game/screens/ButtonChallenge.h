#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Button.h"

namespace game {

// The HUD's challenge button with its notification dot: a click runs the action given to Init
// (the HUD opens the challenge screen) and hides the dot; OnDoneChallenge shows or hides the dot.
class ButtonChallenge : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(ButtonChallenge, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<ButtonChallenge>& t) {
    t.Field("_gameObjectNofity", &ButtonChallenge::_gameObjectNofity)
        .Field("btnOnClick", &ButtonChallenge::btnOnClick);
  }

  engine::Ref<engine::GameObject> _gameObjectNofity;
  engine::Ref<engine::Button> btnOnClick;
  std::function<void()> onClickAction;

  // Keeps the action, listens to the button (once; a second Init only replaces the action) and
  // becomes the challenge manager's onChallengeDone.
  void Init(std::function<void()> action);
  // Shows or hides the whole button.
  void SetActive(bool value);
  // The dot: shown for true, hidden for false.
  void OnDoneChallenge(bool isDone);
  bool IsNotifyShown() const;

  void OnDestroy() override { _click.Reset(); }

 private:
  void OnClick();
  engine::EventSubscription _click;
};

}  // namespace game
