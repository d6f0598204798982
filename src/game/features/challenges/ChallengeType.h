#pragma once

#include <cstdint>

namespace game {

// The kinds of challenge task. The value is also the index of the task's description template.
enum class ChallengeType : std::int32_t {
  BUILD_HOME_LEVEL = 0,       // level of the region's main building (building 1)
  COUNTER_ZOMBIE_KILLED = 1,  // zombies killed by the player, big bosses included
  KILL_THE_BIG_BOSS = 2,
  ACHIEVE_SILVER = 3,        // silver delivered by the backpack
  ACHIEVE_ALL_RESOURCE = 4,  // any resource delivered by the backpack
  ONLINE_TIME = 5,           // seconds of play
  UPGRADE_SHELTER_TIME = 6,
  ACHIEVE_GOLD = 7,        // gold delivered by the backpack
  BUILD_GOLDEN_STATE = 8,  // level of the region's golden statue (building 13)
};

// Whether the value is one of the nine task kinds.
inline bool IsValidChallengeType(ChallengeType type) {
  const auto value = static_cast<int>(type);
  return value >= static_cast<int>(ChallengeType::BUILD_HOME_LEVEL) &&
         value <= static_cast<int>(ChallengeType::BUILD_GOLDEN_STATE);
}

}  // namespace game
