#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/skinshop/SkinShopItem.h"

namespace game {

// One cell of the skin shop's grid: the item's icon on a background that marks the worn item, and
// while the item is not owned a banner with its price (with a coin icon) or its condition.
class SkinShopElement : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(SkinShopElement, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<SkinShopElement>& t) {
    t.Field("imgBG", &SkinShopElement::imgBG)
        .Field("imgIcon", &SkinShopElement::imgIcon)
        .Field("imgUnit", &SkinShopElement::imgUnit)
        .Field("sprNotChoosing", &SkinShopElement::sprNotChoosing)
        .Field("sprChoosing", &SkinShopElement::sprChoosing)
        .Field("sprCoin", &SkinShopElement::sprCoin)
        .Field("btnOnClick", &SkinShopElement::btnOnClick)
        .Field("txtValueShow", &SkinShopElement::txtValueShow)
        .Field("objBanner", &SkinShopElement::objBanner);
  }

  // ---- authored
  engine::Ref<engine::Image> imgBG;
  engine::Ref<engine::Image> imgIcon;
  engine::Ref<engine::Image> imgUnit;  // the small currency icon of a price
  std::string sprNotChoosing;          // backgrounds (atlas names)
  std::string sprChoosing;
  std::string sprCoin;
  engine::Ref<engine::Button> btnOnClick;
  engine::Ref<engine::Text> txtValueShow;
  engine::Ref<engine::GameObject> objBanner;  // shown while the item is not owned

  // The cell's button runs onClick (replacing an earlier action).
  void Init(std::function<void()> onClick);
  void SetIcon(const std::string& sprite);
  void SetActive(bool isActive);
  // Owned: the banner hides.
  void SetStateOwned(bool isOwned);
  void SetInteractive(bool isInteractive);
  // The banner's text; the coin icon only for a price.
  void SetTypeAndValue(WayToGet way, const std::string& text);
  void SetBeChoosing(bool isChoosing);

  void OnDestroy() override;

 private:
  std::function<void()> _onClick;
  engine::EventSubscription _click;
};

}  // namespace game
