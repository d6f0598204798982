#pragma once

#include <cstdint>

#include "engine/core/MulticastDelegate.h"

namespace game {

// What a running booster grants.
enum class BoosterTalent : std::int32_t { X2_RESOURCE = 0, SPEED_UP = 1, X2_ATK_SPEED = 2, SUPER_WEAPON = 3 };

// The talent on/off notifications. The booster manager raises them; they live here, for the whole
// application, so that the player can listen before (and without) a booster manager in the scene.
struct BoosterTalentEvents {
  // A talent went from held by no running booster to held by one.
  inline static engine::MulticastDelegate<BoosterTalent> OnTalentActive;
  // The last running booster holding a talent ended.
  inline static engine::MulticastDelegate<BoosterTalent> OnTalentDeactive;
};

}  // namespace game
