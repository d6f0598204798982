/*
 * Redraws the whole row of hearts from the two health values on each call, then restarts the hurt
 * flash if the call came from damage.
 */
#include "game/characters/UIHealthBar.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

void UIHealthBar::SetActive(int currentHealth, int maxHealth, bool isDamage) {
  const int m = maxHealth / 100;
  const int c = currentHealth / 100;
  const int hearts = m / 2 + (m % 2 != 0 ? 1 : 0);
  // Index of the last heart with any filling. For 300 of 500 points, m is 5 and c is 3, giving
  // three hearts and last 1: one full, one half, and an empty one with a half outline. With c at
  // 0, last is -1 and all stay empty.
  const int last = c / 2 + (c % 2 != 0 ? 1 : 0) - 1;
  for (int i = 0; i < static_cast<int>(listHeartUnits.size()); ++i) {
    engine::GameObject* heart = listHeartUnits[static_cast<size_t>(i)].Get();
    if (!heart) continue;
    heart->SetActive(i < hearts);
    if (auto* outline = heart->GetComponent<engine::Image>())
      outline->SetFillAmount(m % 2 != 0 && i == hearts - 1 ? kHalfFill : 1.0f);
    if (heart->transform()->childCount() == 0) continue;
    auto* filling = heart->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>();
    if (!filling) continue;
    float fill = 0.0f;
    if (i < last)
      fill = 1.0f;
    else if (i == last)
      fill = c % 2 != 0 ? kHalfFill : 1.0f;
    filling->SetFillAmount(fill);
  }
  if (!isDamage) return;
  engine::Image* overlay = imgDamage.Get();
  if (!overlay) return;
  // Stops a fade still running from the previous hit, which would otherwise keep writing the same
  // alpha.
  _tween.Kill();
  overlay->SetEnabled(true);
  overlay->color.a = 1.0f;
  _tween = engine::TweenAlpha(
               overlay, [overlay] { return overlay->color.a; }, [overlay](float a) { overlay->color.a = a; },
               0.0f, kDamageFadeSeconds)
               .OnComplete([this] {
                 if (engine::Image* img = imgDamage.Get()) img->SetEnabled(false);
               });
}

}  // namespace game
