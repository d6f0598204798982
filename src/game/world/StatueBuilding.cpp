#include "game/world/StatueBuilding.h"

#include "game/features/challenges/ChallengeProgress.h"
#include "game/foundation/UserProfileController.h"

namespace game {

void StatueBuilding::CheckStateUnlock(bool isUnlock) {
  BaseBuilding::CheckStateUnlock(isUnlock);
  if (isUnlock)
    if (engine::MeshRenderer* renderer = _meshRenderer.Get()) renderer->material = materialUnlocked;
  // The challenge reads the statue's stored level, so a report before it is built changes nothing.
  if (UserProfileController* profile = Profile(); profile && profile->IsActivatingChallenge())
    ChallengeProgress::AddAmountChallenge(ChallengeType::BUILD_GOLDEN_STATE, 1);
}

}  // namespace game
