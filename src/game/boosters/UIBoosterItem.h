#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/boosters/BoosterItem.h"

namespace game {

// One booster slot of the HUD: the icon of a pick-up lying on the current island and the button
// that opens its watch-an-ad board. The HUD fills it with Show(item): the slot then keeps that
// pick-up's drop (Offer), so a board opened from it grants that very pick-up or, once it has
// left the map, nothing, however the list changed meanwhile.
class UIBoosterItem : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(UIBoosterItem, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<UIBoosterItem>& t) {
    t.Field("imgBooster", &UIBoosterItem::imgBooster).Field("btnClick", &UIBoosterItem::btnClick);
  }

  engine::Ref<engine::Image> imgBooster;
  engine::Ref<engine::Button> btnClick;
  int IdBooster = 0;

  // Finds the image and the button among its children when the template did not set them; a
  // click calls `onClick`.
  void Init(std::function<void()> onClick);
  void SetActive(bool active);
  void SetSprite(const std::string& sprite);
  void SetIdBooster(int id) { IdBooster = id; }
  // Shows `item`: active, its sprite and id, and keeps its drop.
  void Show(BoosterItem& item);
  // The drop shown (reads as gone once that pick-up left the map).
  const BoosterItem::Offer& Offer() const { return _offer; }

 private:
  engine::EventSubscription _click;
  BoosterItem::Offer _offer;
};

}  // namespace game
