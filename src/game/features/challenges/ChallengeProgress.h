#pragma once

#include "engine/core/MulticastDelegate.h"
#include "game/features/challenges/ChallengeType.h"

namespace game {

// Where gameplay reports progress toward the running challenge (resources delivered, zombies
// killed, ...). The challenge manager listens and adds the amount to its current task.
class ChallengeProgress {
 public:
  inline static engine::MulticastDelegate<ChallengeType, int> OnAddAmount;

  static void AddAmountChallenge(ChallengeType type, int amount) { OnAddAmount.Invoke(type, amount); }
};

}  // namespace game
