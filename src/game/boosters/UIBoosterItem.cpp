/*
 * Ties one HUD slot to a pick-up on the map: Init finds the slot's parts and wires the click, then
 * Show copies the item's sprite, id and current offer into it.
 */
#include "game/boosters/UIBoosterItem.h"

#include "engine/core/GameObject.h"

namespace game {

void UIBoosterItem::Init(std::function<void()> onClick) {
  if (!imgBooster) imgBooster = gameObject()->GetComponentInChildren<engine::Image>(true);
  if (!btnClick) btnClick = gameObject()->GetComponentInChildren<engine::Button>(true);
  // The old subscription is dropped first, so a repeated Init replaces the click handler; an empty
  // callback leaves the slot without one.
  _click = {};
  if (engine::Button* button = btnClick.Get(); button && onClick)
    _click = button->onClick.Subscribe([click = std::move(onClick)] { click(); });
}

void UIBoosterItem::SetActive(bool active) { gameObject()->SetActive(active); }

void UIBoosterItem::SetSprite(const std::string& sprite) {
  if (engine::Image* image = imgBooster.Get()) {
    image->sprite = sprite;
    // An id without an icon shows no image rather than a blank rectangle.
    image->SetEnabled(!sprite.empty());
  }
}

void UIBoosterItem::Show(BoosterItem& item) {
  SetActive(true);
  SetSprite(item.GetSprite());
  SetIdBooster(item.GetId());
  _offer = item.CurrentOffer();
}

}  // namespace game
