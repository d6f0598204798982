#pragma once

#include <vector>

#include "engine/data/Reflection.h"

namespace game {

// The home-base table: the player's hit-point bonus by home-base level (index = level; the
// maximum health is the base value plus 100 x this number).
struct HomeBaseData {
  ENGINE_STRUCT(HomeBaseData)
  int id = 0;
  std::vector<int> bonusHP{0};
  static void Reflect(engine::TypeBuilder<HomeBaseData>& t) {
    t.Field("id", &HomeBaseData::id).Field("bonusHP", &HomeBaseData::bonusHP);
  }

  // bonusHP[level]; a level outside the table is logged and the nearest entry used.
  int GetBonusHP(int level) const;
};

}  // namespace game
