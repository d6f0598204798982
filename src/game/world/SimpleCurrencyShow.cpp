/*
 * Fills one currency slot by writing to its image and text, skipping whichever is not set.
 */
#include "game/world/SimpleCurrencyShow.h"

#include "engine/core/GameObject.h"

namespace game {

void SimpleCurrencyShow::SetType(CURRENCY_TYPE value) {
  type = value;
  engine::Image* image = imgShow.Get();
  if (!image) return;
  if (const CurrencyAvatarData* avatars = _avatarData.Get())
    image->sprite = avatars->GetAvatarById(static_cast<int>(value));
  // Runs after the sprite is assigned, because the native size is taken from the current sprite.
  image->SetNativeSize();
}

void SimpleCurrencyShow::Clear() {
  type = CURRENCY_TYPE::COIN;
  gameObject()->SetActive(false);
}

void SimpleCurrencyShow::SetValue(const std::string& value) {
  if (engine::Text* label = _txtShow.Get()) label->text = value;
}

}  // namespace game
