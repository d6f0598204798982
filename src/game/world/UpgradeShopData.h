#pragma once

#include <vector>

#include "engine/data/Reflection.h"

namespace game {

// The upgrade shop's table: the player's speed bonus by speed level and loot bonus by loot level.
// Building the shop sets both levels to 1; each later level is bought at the shop's cost entry of
// the level being left.
struct UpgradeShopData {
  ENGINE_STRUCT(UpgradeShopData)
  int id = 0;
  std::vector<int> bonusSpeed{0};
  std::vector<int> bonusLoot{0};
  static void Reflect(engine::TypeBuilder<UpgradeShopData>& t) {
    t.Field("id", &UpgradeShopData::id)
        .Field("bonusSpeed", &UpgradeShopData::bonusSpeed)
        .Field("bonusLoot", &UpgradeShopData::bonusLoot);
  }

  // The entry of the level; a level outside the table is logged and the nearest entry used.
  int GetBonusSpeed(int level) const;
  int GetBonusLoot(int level) const;
};

}  // namespace game
