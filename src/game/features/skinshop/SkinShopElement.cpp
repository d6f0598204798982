/*
 * Drives one grid cell for the shop. The setters write straight to the authored widgets and skip a
 * reference that is empty. Clicks take a separate path: Init stores the action, and a single
 * button subscription, kept until OnDestroy, calls whatever action is stored at that moment.
 */
#include "game/features/skinshop/SkinShopElement.h"

#include <utility>

#include "engine/core/GameObject.h"

namespace game {

void SkinShopElement::Init(std::function<void()> onClick) {
  _onClick = std::move(onClick);
  // The listener reads _onClick at click time, so a later Init only has to replace the action and
  // can keep the existing subscription.
  if (_click.IsActive()) return;
  engine::Button* button = btnOnClick.Get();
  if (!button) return;
  engine::Ref<SkinShopElement> self(this);
  _click = button->onClick.Subscribe([self] {
    if (SkinShopElement* cell = self.Get())
      if (cell->_onClick) cell->_onClick();
  });
}

void SkinShopElement::SetIcon(const std::string& sprite) {
  if (engine::Image* image = imgIcon.Get()) image->sprite = sprite;
}

void SkinShopElement::SetActive(bool isActive) { gameObject()->SetActive(isActive); }

void SkinShopElement::SetStateOwned(bool isOwned) {
  if (engine::GameObject* banner = objBanner.Get()) banner->SetActive(!isOwned);
}

void SkinShopElement::SetInteractive(bool isInteractive) {
  if (engine::Button* button = btnOnClick.Get()) button->interactable = isInteractive;
}

void SkinShopElement::SetTypeAndValue(WayToGet way, const std::string& text) {
  if (engine::Image* unit = imgUnit.Get()) {
    const bool isPrice = way == WayToGet::COIN;
    unit->gameObject()->SetActive(isPrice);
    if (isPrice) unit->sprite = sprCoin;
  }
  if (engine::Text* label = txtValueShow.Get()) label->text = text;
}

void SkinShopElement::SetBeChoosing(bool isChoosing) {
  if (engine::Image* bg = imgBG.Get()) bg->sprite = isChoosing ? sprChoosing : sprNotChoosing;
}

void SkinShopElement::OnDestroy() { _click.Reset(); }

}  // namespace game
