/*
 * Gets the bonus through LevelTableLookup, passing the table's name and id for its error message.
 */
#include "game/world/HomeBaseData.h"

#include "game/world/LevelTableLookup.h"

namespace game {

int HomeBaseData::GetBonusHP(int level) const { return LevelTableLookup(bonusHP, level, "bonusHP", id); }

}  // namespace game
