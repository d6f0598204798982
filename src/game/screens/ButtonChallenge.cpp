/*
 * Passes clicks to the supplied action and lets the challenge manager drive the dot. Both
 * callbacks hold a Ref, so they do nothing once the button is gone.
 */
#include "game/screens/ButtonChallenge.h"

#include "game/features/challenges/ChallengeManager.h"

namespace game {

void ButtonChallenge::Init(std::function<void()> action) {
  onClickAction = std::move(action);
  if (ChallengeManager* manager = ChallengeManager::Instance()) {
    engine::Ref<ButtonChallenge> self = this;
    manager->onChallengeDone = [self](bool isDone) {
      if (ButtonChallenge* b = self.Get()) b->OnDoneChallenge(isDone);
    };
  }
  // The click handler reads onClickAction when it runs, so a second Init needs no new
  // subscription; another one would run the action twice per click.
  if (_click.IsActive()) return;
  if (engine::Button* button = btnOnClick.Get()) {
    engine::Ref<ButtonChallenge> self = this;
    _click = button->onClick.Subscribe([self] {
      if (ButtonChallenge* b = self.Get()) b->OnClick();
    });
  }
}

void ButtonChallenge::SetActive(bool value) { gameObject()->SetActive(value); }

void ButtonChallenge::OnDoneChallenge(bool isDone) {
  if (engine::GameObject* dot = _gameObjectNofity.Get()) dot->SetActive(isDone);
}

bool ButtonChallenge::IsNotifyShown() const {
  const engine::GameObject* dot = _gameObjectNofity.Get();
  return dot && dot->activeSelf();
}

void ButtonChallenge::OnClick() {
  if (onClickAction) onClickAction();
  OnDoneChallenge(false);
}

}  // namespace game
