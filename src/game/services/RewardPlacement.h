#pragma once

#include <cstdint>

namespace game {

// The feature that asked for a rewarded ad; its name goes with the "rewarded_video" event.
enum class RewardPlacement : std::int32_t {
  Unknow = 0,
  Booster = 1,
  SkinShop = 2,
  UpgradeShelter = 3,
  Trader2x = 4,
  UpgradePlayerLoot = 5,
  UpgradePlayerSpeed = 6,
  Revive = 7,
};

// "Booster", ...; "Unknow" for a value that is no member.
const char* NameOf(RewardPlacement placement);

}  // namespace game
