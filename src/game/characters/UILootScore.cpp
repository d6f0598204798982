/*
 * Fills a pooled label and starts its rise and fade side by side. Only the rise carries the
 * completion that returns the label to its pool, so this works without a canvas group too.
 */
#include "game/characters/UILootScore.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/StringFormat.h"
#include "game/world/GameManager.h"

namespace game {

void UILootScore::ShowUpData(int id, int amount) {
  if (engine::Text* text = txtAmount.Get()) text->text = StringFormat::Format(FORMAT_LOOT, amount);
  if (engine::Image* image = imgUnit.Get()) {
    if (_currencyAvatarData) image->sprite = _currencyAvatarData->GetAvatarById(id);
    image->SetNativeSize();
  }
  gameObject()->SetActive(true);
  engine::CanvasGroup* group = _canvasGroup.Get();
  if (group) group->alpha = 1.0f;
  engine::Transform* t = transform();
  // Looks along the camera's forward direction, not at the camera, which keeps the label parallel
  // to the screen wherever it stands.
  if (GameManager* manager = GameManager::Instance())
    if (engine::Transform* cam = manager->GetCamTransform()) t->LookAt(t->position() + cam->forward());

  // A reused label may still have a tween from its last showing, which would compete with the new
  // rise.
  engine::KillTweensOf(t);
  engine::TweenMoveY(t, t->position().y + riseHeight, animDuration)
      .OnComplete([self = engine::Ref<UILootScore>(this)] {
        if (UILootScore* label = self.Get()) label->DoneAnim();
      });
  if (group) {
    engine::KillTweensOf(group);
    engine::TweenAlpha(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f, animDuration);
  }
}

}  // namespace game
