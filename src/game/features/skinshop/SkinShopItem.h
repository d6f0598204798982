#pragma once

#include <cstdint>

#include "engine/data/Reflection.h"

namespace game {

// Which list of the skin table an item belongs to, and which part of the character wears it.
enum class ItemType : std::int32_t { HAT = 0, WEAPON = 1 };

// How an item is obtained; it also says what the item's valueToGet means.
enum class WayToGet : std::int32_t {
  LOGIN = 0,       // valueToGet: days played needed
  REWARD_ADS = 1,  // valueToGet: rewarded ads to watch
  COIN = 2,        // valueToGet: price in coins
  CHALLENGE = 3,   // valueToGet unused: the item is a challenge reward
};

// One authored hat or weapon of the skin shop. The id is the one used everywhere else: the owned
// list, the worn-item profile fields and the challenge rewards.
struct SkinShopItem {
  ENGINE_STRUCT(SkinShopItem)
  int id = 0;
  int indexImage = 0;  // index into the icon list of its kind
  ItemType type = ItemType::HAT;
  WayToGet wayToGet = WayToGet::COIN;
  int valueToGet = 0;

  static void Reflect(engine::TypeBuilder<SkinShopItem>& t) {
    t.Field("id", &SkinShopItem::id)
        .Field("indexImage", &SkinShopItem::indexImage)
        .Field("type", &SkinShopItem::type)
        .Field("wayToGet", &SkinShopItem::wayToGet)
        .Field("valueToGet", &SkinShopItem::valueToGet);
  }
};

}  // namespace game
