#pragma once

#include <cstdint>

namespace game {

// The gameplay pools, by index into GameManager::allPools.
enum class PoolEnumIndex : std::int32_t {
  CURRENCY_BACKPACK = 0,  // resource items stacking in a backpack and flying into buildings
  SURVIVOR = 1,           // survivors of the shelters
  REQUIREMENT = 2,        // requirement labels of locked buildings
  LOOTSCORE = 3,          // floating "+N" loot labels
  SMOKE = 4,              // running smoke puffs
  SKULL = 5,              // skull marks of dead zombies
  HEALTHBAR = 6,          // floating health bars
  BOOSTER_ITEM = 7,       // booster pick-ups on the map
  ITEM_DROP = 8,          // resources dropped on damage
};

inline constexpr int kPoolCount = 9;

}  // namespace game
