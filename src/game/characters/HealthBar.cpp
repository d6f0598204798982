/*
 * Shows health changes on a pooled floating bar: SetActive wakes it, stamps the time and sets the
 * fill, while Update follows the target and despawns the bar once liveTime seconds pass without a
 * new stamp.
 */
#include "game/characters/HealthBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/world/GameManager.h"

namespace game {

namespace {
constexpr float kBarHeight = 2.0f;
}  // namespace

void HealthBar::SetActive(int currentHealth, int maxHealth, bool isDamage) {
  (void)isDamage;
  if (liveTime > 0.0f) {
    gameObject()->SetActive(true);
    cachedTime = static_cast<float>(engine::Time::time());
  }
  if (GameManager* gm = GameManager::Instance())
    if (engine::Transform* camera = gm->GetCamTransform())
      transform()->LookAt(transform()->position() + camera->forward());
  // Both values are cast first, so 30 of 120 fills 0.25 rather than an integer 0.
  if (engine::Image* fill = imgHealthFill.Get())
    fill->SetFillAmount(maxHealth > 0 ? static_cast<float>(currentHealth) / static_cast<float>(maxHealth)
                                      : 0.0f);
}

void HealthBar::Update() {
  if (liveTime < 0.0f) return;
  if (engine::Transform* t = target.Get())
    transform()->SetPosition(t->position() + glm::vec3(0.0f, kBarHeight, 0.0f));
  if (engine::Time::time() > cachedTime + liveTime) {
    target.Reset();
    Despawn();
  }
}

}  // namespace game
