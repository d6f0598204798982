#pragma once

#include <functional>

#include "engine/core/MulticastDelegate.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Reflection.h"
#include "game/features/challenges/ChallengeData.h"
#include "game/features/challenges/ChallengeType.h"
#include "game/foundation/SingletonComponent.h"
#include "game/foundation/UserDataBasic.h"

namespace game {

class UserProfileController;

// Counts progress toward the current challenge of the chain and tells when it is complete (a scene
// singleton of the gameplay scene). Gameplay reports through ChallengeProgress; the manager adds
// the amount to the first task slot of that kind. The current id and the three slot values live
// in the profile; a new id (set through the profile) clears the slots.
//
// onChallengeDone is one callback (the last assignment wins; the HUD's challenge button assigns
// itself): true when a report completes a challenge whose reward is not owned yet, false whenever
// the current challenge id changes.
//
// The manager also hands the heartbeat's once-a-second ChallengeSchedule check to
// UI_Challenge::CheckForNewChallenge.
class ChallengeManager : public SingletonComponent<ChallengeManager> {
 public:
  ENGINE_COMPONENT(ChallengeManager, SingletonComponent<ChallengeManager>)
  static void Reflect(engine::TypeBuilder<ChallengeManager>& t) {
    t.Field("challengeData", &ChallengeManager::challengeData);
  }

  engine::AssetRef<ChallengeData> challengeData;
  std::function<void(bool)> onChallengeDone;

  // Adds `amount` to the current challenge's first task of that kind, saved at once; nothing when
  // no challenge runs or it has no task of that kind. Lights the dot when this completes it.
  void AddAmountChallenge(ChallengeType type, int amount);
  // Whether every task of the current challenge reached its target (false without one).
  bool IsDoneChallenge() const;

  // The same test for one row: the two level-based slots (home base, golden statue) first take
  // the current region's building level as their progress, slot by slot, stopping at the first
  // slot below its target. Used by the manager and by the challenge screen.
  static bool IsDoneChallenge(const ChallengeTask& row, UserProfileController& profile);
  // The chain: this manager's table, else the root data container's (null when neither has one).
  const ChallengeData* Table() const;

  void Start() override;
  void OnDestroy() override;

 private:
  void OnBaseChange(USER_DATA_BASIC field);

  engine::EventSubscription _report;
  engine::EventSubscription _schedule;
  engine::EventSubscription _profileChange;
};

}  // namespace game
