/*
 * Answers both shelter bonuses through LevelTableLookup, each with its own table and name, so a
 * logged error tells which one was too short.
 */
#include "game/world/ShelterData.h"

#include "game/world/LevelTableLookup.h"

namespace game {

int ShelterData::GetAmountSurvivor(int level) const {
  return LevelTableLookup(amountSurvivor, level, "amountSurvivor", id);
}

int ShelterData::GetBonusLoot(int level) const { return LevelTableLookup(bonusLoot, level, "bonusLoot", id); }

}  // namespace game
