/*
 * Plays the chest's whole exit as one timed sequence. OnShow hides the glow, throws the chest and
 * starts PayOut, which pays at 5 seconds and destroys the object at about 6.
 */
#include "game/characters/Treasure.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/characters/DropSimulator.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/UserProfileController.h"

namespace game {

void Treasure::OnShow() {
  if (engine::Transform* f = fx.Get()) f->gameObject()->SetActive(false);
  if (DropSimulator* simulator = GetComponent<DropSimulator>())
    simulator->RandomDrop(transform()->position().y);
  StartCoroutine(PayOut());
}

engine::Task Treasure::PayOut() {
  co_await engine::WaitForSeconds(kWaitSeconds);
  if (engine::Transform* f = fx.Get()) {
    f->gameObject()->SetActive(true);
    // The position is read after the first wait, so the glow rises above where the chest is by
    // then.
    engine::TweenMove(f, transform()->position() + glm::vec3(0.0f, kFxRise, 0.0f), kWaitSeconds)
        .SetLink(gameObject());
  }
  co_await engine::WaitForSeconds(kWaitSeconds);
  // Without a user profile nothing is paid, yet the chest still shrinks and disappears.
  if (UserProfileController* profile =
          DataManager::Instance() ? DataManager::Instance()->userProfile.Get() : nullptr)
    profile->AddCurrency(CURRENCY_TYPE::COIN, amountCoin);
  engine::TweenScale(transform(), 0.0f, kShrinkSeconds).SetLink(gameObject());
  // Waits as long as the shrink tween lasts, so the object is not destroyed halfway through it.
  co_await engine::WaitForSeconds(kShrinkSeconds);
  engine::Destroy(gameObject());
}

}  // namespace game
