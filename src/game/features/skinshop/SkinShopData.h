#pragma once

#include <string>
#include <vector>

#include "engine/data/DataAsset.h"
#include "engine/data/Reflection.h"
#include "game/features/skinshop/SkinShopItem.h"

namespace game {

// The authored item table of the skin shop (data/tables/SkinShopData.json): the hats and the
// weapons, each list with its icons (sprite names in the game's atlas), in shop order.
class SkinShopData : public engine::DataAsset {
 public:
  ENGINE_ASSET(SkinShopData, engine::DataAsset)
  static void Reflect(engine::TypeBuilder<SkinShopData>& t) {
    t.Field("allHats", &SkinShopData::allHats)
        .Field("allHatIcon", &SkinShopData::allHatIcon)
        .Field("allWeapon", &SkinShopData::allWeapon)
        .Field("allWeaponIcon", &SkinShopData::allWeaponIcon);
  }

  std::vector<SkinShopItem> allHats;
  std::vector<std::string> allHatIcon;
  std::vector<SkinShopItem> allWeapon;
  std::vector<std::string> allWeaponIcon;

  // The first hat with that id, else the first weapon with it; nullptr when neither has it.
  const SkinShopItem* GetItemById(int id) const;
  // The icon of that item (hats searched first); empty (no sprite) when no item has the id.
  std::string GetItemSpriteById(int id) const;
  // Every item id in table order: all hats, then all weapons.
  std::vector<int> AllItemIds() const;

  // Refuses a table with a repeated id, an item in the wrong list, an unknown kind or way to get,
  // an icon index outside its list or a negative valueToGet.
  bool OnLoaded(std::string& error) override;
};

}  // namespace game
