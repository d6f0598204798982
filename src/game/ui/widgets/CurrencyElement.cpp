/*
 * Picks one of two particle effects and flies it to a target in a task that advances once per
 * frame. SetTypeCurrency belongs before MoveToTarget, because the flight looks up the effect in
 * use on each step and moves the element's own transform when there is none.
 */
#include "game/ui/widgets/CurrencyElement.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

void CurrencyElement::Init() { rectTransf = GetComponent<engine::RectTransform>(); }

void CurrencyElement::SetTypeCurrency(GlobalCurrency::CurrencyType type) {
  const bool diamond = type == GlobalCurrency::CurrencyType::DIAMOND;
  engine::ParticleEffect* used = diamond ? systemDiamond.Get() : systemCoin.Get();
  engine::ParticleEffect* other = diamond ? systemCoin.Get() : systemDiamond.Get();
  // Hiding comes first, so an object shared by both effects would still end up active.
  if (other) other->gameObject()->SetActive(false);
  if (used) used->gameObject()->SetActive(true);
  system = used;
}

void CurrencyElement::MoveToTarget(std::function<void()> onDone, glm::vec2 target) {
  // Ends the earlier flight along with its pending onDone, so two tasks never pull on the same
  // effect.
  _fly.Stop();
  _fly = StartCoroutine(Fly(std::move(onDone), target));
}

void CurrencyElement::SetActive(bool value) { gameObject()->SetActive(value); }

engine::Transform* CurrencyElement::Mover() const {
  if (engine::ParticleEffect* effect = system.Get()) return effect->transform();
  return transform();
}

engine::Task CurrencyElement::Fly(std::function<void()> onDone, glm::vec2 target) {
  if (engine::ParticleEffect* effect = system.Get()) effect->transform()->SetLocalPosition(glm::vec3(0.0f));
  co_await engine::NextFrame();
  if (engine::ParticleEffect* effect = system.Get()) effect->Play();
  while (true) {
    engine::Transform* mover = Mover();
    const glm::vec3 position = mover->position();
    const glm::vec2 from(position.x, position.y);
    const glm::vec2 toTarget = target - from;
    const float distance = glm::length(toTarget);
    // The last step lands exactly on the target: from distance 0.6 the steps leave 0.35, 0.1 and
    // then 0. Taking the target when close also avoids dividing by a zero distance.
    const glm::vec2 next = distance <= kStepPerFrame ? target : from + toTarget / distance * kStepPerFrame;
    mover->SetPosition(glm::vec3(next, 0.0f));
    if (glm::length(target - next) < kArriveDistance) {
      co_await engine::WaitForSeconds(kReportDelaySeconds);
      if (onDone) onDone();
      co_return;
    }
    co_await engine::NextFrame();
  }
}

}  // namespace game
