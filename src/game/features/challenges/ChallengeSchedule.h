#pragma once

#include "engine/core/MulticastDelegate.h"

namespace game {

// Where the game's heartbeat asks whether the next challenge is due. The challenge screen listens
// and opens itself when it is; without a listener the check does nothing.
class ChallengeSchedule {
 public:
  inline static engine::MulticastDelegate<> OnCheckForNewChallenge;

  static void CheckForNewChallenge() { OnCheckForNewChallenge.Invoke(); }
};

}  // namespace game
