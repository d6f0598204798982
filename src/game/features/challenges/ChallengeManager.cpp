/*
 * Turns progress reports into saved slot values and a completion signal. Start subscribes to the
 * report, schedule and profile events; a report passes through AddAmountChallenge, which looks up
 * the current row, writes the profile and then runs the static IsDoneChallenge on the result. The
 * progress itself sits in the profile, so this component and the challenge screen read the same
 * values. OnDestroy drops the subscriptions.
 */
#include "game/features/challenges/ChallengeManager.h"

#include <algorithm>

#include "game/features/challenges/ChallengeProgress.h"
#include "game/features/challenges/ChallengeSchedule.h"
#include "game/features/challenges/UI_Challenge.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/DataShopController.h"
#include "game/foundation/UserProfileController.h"

namespace game {

namespace {

constexpr int kHomeBaseId = 1;
constexpr int kGoldenStatueId = 13;

// A level-based slot shows the building's real level (written only when it changed: every write
// is saved at once).
void TakeLevel(UserProfileController& profile, int slot, int buildingId) {
  const int level = profile.GetCurrentRegionBuildingLevel(buildingId);
  if (profile.GetAmountOfChallengeReached(slot) != level) profile.SetAmountOfChallengeReached(slot, level);
}

UserProfileController* Profile() {
  DataManager* root = DataManager::Instance();
  return root ? root->userProfile.Get() : nullptr;
}

}  // namespace

const ChallengeData* ChallengeManager::Table() const {
  if (const ChallengeData* own = challengeData.Get()) return own;
  return UI_Challenge::RootTable();
}

// Not a pure query: it may write the profile through TakeLevel, so that a level slot is refreshed
// right before it is compared. With targets 5, 100, 2 and progress 5, 40, 2 it returns false at
// the second slot and leaves the third unrefreshed.
bool ChallengeManager::IsDoneChallenge(const ChallengeTask& row, UserProfileController& profile) {
  const size_t slots = std::min(row.allTasks.size(), row.amounts.size());
  for (size_t i = 0; i < slots; ++i) {
    const int slot = static_cast<int>(i);
    if (row.allTasks[i] == ChallengeType::BUILD_GOLDEN_STATE) TakeLevel(profile, slot, kGoldenStatueId);
    if (row.allTasks[i] == ChallengeType::BUILD_HOME_LEVEL) TakeLevel(profile, slot, kHomeBaseId);
    if (profile.GetAmountOfChallengeReached(slot) < row.amounts[i]) return false;
  }
  // A row with too few usable slots is not done even when those it has are reached: two tasks give
  // slots = 2, not 3.
  return slots == static_cast<size_t>(ChallengeData::kTasksPerChallenge);
}

bool ChallengeManager::IsDoneChallenge() const {
  UserProfileController* profile = Profile();
  const ChallengeData* table = Table();
  if (!profile || !table) return false;
  const ChallengeTask* row =
      table->GetCurrentTaskById(profile->GetBaseItem(USER_DATA_BASIC::CURRENT_CHALLENGE_ID));
  return row && IsDoneChallenge(*row, *profile);
}

void ChallengeManager::AddAmountChallenge(ChallengeType type, int amount) {
  UserProfileController* profile = Profile();
  const ChallengeData* table = Table();
  if (!profile || !table) return;
  const int id = profile->GetBaseItem(USER_DATA_BASIC::CURRENT_CHALLENGE_ID);
  if (id == 0) return;
  const ChallengeTask* row = table->GetCurrentTaskById(id);
  if (!row) return;
  for (size_t i = 0; i < row->allTasks.size(); ++i) {
    if (row->allTasks[i] != type) continue;
    const int slot = static_cast<int>(i);
    profile->SetAmountOfChallengeReached(slot, profile->GetAmountOfChallengeReached(slot) + amount);
    // Tested after the write so that this report counts. Further matching reports on a complete
    // challenge signal true again until the reward is owned.
    if (IsDoneChallenge(*row, *profile) && !profile->IsOwnedThisItem(row->rewardIdItem) && onChallengeDone)
      onChallengeDone(true);
    return;
  }
}

void ChallengeManager::OnBaseChange(USER_DATA_BASIC field) {
  if (field == USER_DATA_BASIC::CURRENT_CHALLENGE_ID && onChallengeDone) onChallengeDone(false);
}

void ChallengeManager::Start() {
  // The callbacks hold a Ref and look the manager up at each call, so they do nothing once it
  // yields null.
  engine::Ref<ChallengeManager> self(this);
  _report = ChallengeProgress::OnAddAmount.Subscribe([self](ChallengeType type, int amount) {
    if (ChallengeManager* manager = self.Get()) manager->AddAmountChallenge(type, amount);
  });
  _schedule =
      ChallengeSchedule::OnCheckForNewChallenge.Subscribe([] { UI_Challenge::CheckForNewChallenge(); });
  if (DataManager* root = DataManager::Instance())
    _profileChange = root->eventManager.OnUserDataAssetChange.Subscribe([self](USER_DATA_BASIC field) {
      if (ChallengeManager* manager = self.Get()) manager->OnBaseChange(field);
    });
}

void ChallengeManager::OnDestroy() {
  _report.Reset();
  _schedule.Reset();
  _profileChange.Reset();
}

}  // namespace game
