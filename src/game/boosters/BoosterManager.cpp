/*
 * Keeps the list of running boosters with their end times and turns changes in it into events.
 * ActiveBooster adds or extends an entry, while HeartbeatPass and OnPlayerDie remove entries
 * through EndBooster. A talent counts as active while at least one running booster grants it, so
 * the on and off events fire only when the first such booster starts and the last one ends. The
 * same heartbeat coroutine also drives the boss timer, play time and challenge progress.
 */
#include "game/boosters/BoosterManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/characters/BigBossSpawnManager.h"
#include "game/features/challenges/ChallengeProgress.h"
#include "game/features/challenges/ChallengeSchedule.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/StringFormat.h"
#include "game/foundation/UserProfileController.h"
#include "game/ui/text/Localization.h"

namespace game {

namespace {
constexpr const char* kRemainTimeText = "ACTIVATING {0}S";
}

const BoosterData* BoosterManager::Row(int id) const {
  const AllBoosterData* table = _boosterData.Get();
  return table ? table->GetById(id) : nullptr;
}

// End times are stored and compared on this one clock; the static time is used only when the
// component has no world.
double BoosterManager::Now() const {
  const engine::World* w = world();
  return w ? w->time().time : engine::Time::time();
}

void BoosterManager::ActiveBooster(int id) {
  const BoosterData* row = Row(id);
  if (!row) {
    engine::Log::Error("BoosterManager: booster " + std::to_string(id) + " is not in the booster table");
    return;
  }
  const double end = Now() + row->activeLivingTimeBySecond;
  auto running =
      std::find_if(dicCacheTimeEndBoosterActivating.begin(), dicCacheTimeEndBoosterActivating.end(),
                   [id](const auto& entry) { return entry.first == id; });
  if (running != dicCacheTimeEndBoosterActivating.end()) {
    // A restart replaces the end time and does not add to it: a 120 second booster with 50 left
    // goes back to 120, not 170.
    running->second = end;
  } else {
    // Must run before the entry is added, or the booster's own talents would already count as
    // active and none would be announced.
    for (BoosterTalent talent : row->allTalent)
      if (!IsTalentActivating(talent)) BoosterTalentEvents::OnTalentActive.Invoke(talent);
    dicCacheTimeEndBoosterActivating.emplace_back(id, end);
  }
  OnBoosterActive.Invoke(id);
}

bool BoosterManager::IsThisBoosterActivating(int id) const {
  return std::any_of(dicCacheTimeEndBoosterActivating.begin(), dicCacheTimeEndBoosterActivating.end(),
                     [id](const auto& entry) { return entry.first == id; });
}

int BoosterManager::RemainingSeconds(int id) const {
  int seconds = 0;
  // The cast cuts off the fraction: a 120 second booster started at 10.0 ends at 130.0, so at 32.4
  // the 97.6 seconds left show as 97. Just past the end, -0.4 gives 0.
  for (const auto& [runningId, end] : dicCacheTimeEndBoosterActivating)
    if (runningId == id) seconds = static_cast<int>(end - Now());
  return seconds;
}

std::string BoosterManager::GetRemainTimeBooster(int id) const {
  return Localization::TextOr("booster.countdown", kRemainTimeText, RemainingSeconds(id));
}

bool BoosterManager::IsTalentActivating(BoosterTalent talent) const {
  for (const auto& entry : dicCacheTimeEndBoosterActivating) {
    const BoosterData* row = Row(entry.first);
    if (row && std::find(row->allTalent.begin(), row->allTalent.end(), talent) != row->allTalent.end())
      return true;
  }
  return false;
}

void BoosterManager::EndBooster(int id) {
  // Sent while the booster is still listed, so a listener that asks IsThisBoosterActivating gets
  // true.
  OnBoosterCountEnd.Invoke(id);
  dicCacheTimeEndBoosterActivating.erase(
      std::remove_if(dicCacheTimeEndBoosterActivating.begin(), dicCacheTimeEndBoosterActivating.end(),
                     [id](const auto& entry) { return entry.first == id; }),
      dicCacheTimeEndBoosterActivating.end());
  // Runs after the erase, since the ended booster's own entry would otherwise keep its talents
  // active. A talent that another running booster also grants is not announced as off.
  if (const BoosterData* row = Row(id))
    for (BoosterTalent talent : row->allTalent)
      if (!IsTalentActivating(talent)) BoosterTalentEvents::OnTalentDeactive.Invoke(talent);
}

void BoosterManager::OnPlayerDie() {
  // EndBooster erases from the list, so the ids are copied first and the loop runs over the copy.
  std::vector<int> running;
  for (const auto& entry : dicCacheTimeEndBoosterActivating) running.push_back(entry.first);
  for (int id : running) EndBooster(id);
}

void BoosterManager::HeartbeatPass() {
  const double now = Now();
  std::vector<int> expired;
  // Expired ids are gathered first for the same reason. An end time equal to now counts as
  // expired.
  for (const auto& [id, end] : dicCacheTimeEndBoosterActivating)
    if (end <= now) expired.push_back(id);
  for (int id : expired) EndBooster(id);

  // Comes after the expiries so that BoosterButton::Reload already sees an ended booster as idle.
  OnBoosterUpdate.Invoke();
  if (!bigBossSpawnManager)
    if (engine::World* w = world()) bigBossSpawnManager = w->FindObjectOfType<BigBossSpawnManager>();
  if (BigBossSpawnManager* boss = bigBossSpawnManager.Get()) boss->UpdateToShowBoss();

  DataManager* data = DataManager::Instance();
  UserProfileController* profile = data ? data->userProfile.Get() : nullptr;
  // Without a profile only the counting below is skipped; boosters and the boss timer have been
  // served by now.
  if (!profile) return;
  // One pass stands for one second here and in the challenge count below, so both depend on
  // kHeartbeatSeconds staying at 1.
  profile->UpdateBaseItem(USER_DATA_BASIC::TIME_PLAY_SAVED, profile->dataPlayer.counterTimePlay + 1);
  if (profile->GetBaseItem(USER_DATA_BASIC::CURRENT_CHALLENGE_ID) != 0)
    ChallengeProgress::AddAmountChallenge(ChallengeType::ONLINE_TIME, 1);
}

engine::Task BoosterManager::Heartbeat() {
  // first is true for the opening pass only, so the challenge check starts with the second pass.
  for (bool first = true;; first = false) {
    if (!first) ChallengeSchedule::CheckForNewChallenge();
    HeartbeatPass();
    // The wait follows the work, so passes can drift slightly beyond a second apart. Boosters do
    // not drift with them, because they expire by clock time and not by a count of passes.
    co_await engine::WaitForSeconds(kHeartbeatSeconds);
  }
}

void BoosterManager::Start() { StartCoroutine(Heartbeat()); }

}  // namespace game
