#pragma once

#include <vector>

#include "engine/data/Reflection.h"

namespace game {

// One shelter's table by shelter level: how many survivors it keeps and their loot bonus.
struct ShelterData {
  ENGINE_STRUCT(ShelterData)
  int id = 0;
  std::vector<int> amountSurvivor{0};
  std::vector<int> bonusLoot{0};
  static void Reflect(engine::TypeBuilder<ShelterData>& t) {
    t.Field("id", &ShelterData::id)
        .Field("amountSurvivor", &ShelterData::amountSurvivor)
        .Field("bonusLoot", &ShelterData::bonusLoot);
  }

  // The entry of the level; a level outside the table is logged and the nearest entry used.
  int GetAmountSurvivor(int level) const;
  int GetBonusLoot(int level) const;
};

}  // namespace game
