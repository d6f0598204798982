/*
 * Looks up rows of the challenge chain and checks the chain when it is loaded. Both lookups scan
 * the list in order, and OnLoaded refuses repeated ids, so in an accepted chain an id has at most
 * one match. OnLoaded stops at the first problem, writes it to error with the row's position and
 * id, and returns false.
 */
#include "game/features/challenges/ChallengeData.h"

#include <set>

namespace game {

// The pointer leads into challengeTasks, so changing that vector can leave it dangling.
const ChallengeTask* ChallengeData::GetCurrentTaskById(int id) const {
  for (const auto& row : challengeTasks)
    if (row.id == id) return &row;
  return nullptr;
}

// List position decides, not the size of the id: with ids 5, 12, 9 in that order, 12 gives 9 and 9
// gives 0.
int ChallengeData::GetNextIdChallenge(int id) const {
  for (size_t i = 0; i < challengeTasks.size(); ++i) {
    if (challengeTasks[i].id != id) continue;
    return i + 1 < challengeTasks.size() ? challengeTasks[i + 1].id : 0;
  }
  return 0;
}

bool ChallengeData::OnLoaded(std::string& error) {
  std::set<int> ids;
  for (size_t i = 0; i < challengeTasks.size(); ++i) {
    const ChallengeTask& row = challengeTasks[i];
    const std::string where = "challengeTasks/" + std::to_string(i) + " (id " + std::to_string(row.id) + ")";
    if (row.id < 1) {
      error = where + ": the id must be 1 or more (0 means no challenge)";
      return false;
    }
    if (!ids.insert(row.id).second) {
      error = where + ": the id is used by another challenge";
      return false;
    }
    if (row.allTasks.size() != kTasksPerChallenge || row.amounts.size() != kTasksPerChallenge) {
      error = where + ": needs exactly 3 tasks and 3 amounts, has " + std::to_string(row.allTasks.size()) +
              " and " + std::to_string(row.amounts.size());
      return false;
    }
    // Both vectors hold three entries by now, so indexing them by slot stays in range.
    for (size_t slot = 0; slot < kTasksPerChallenge; ++slot) {
      if (!IsValidChallengeType(row.allTasks[slot])) {
        error = where + ": task " + std::to_string(slot) + " has an unknown kind " +
                std::to_string(static_cast<int>(row.allTasks[slot]));
        return false;
      }
      if (row.amounts[slot] < 1) {
        error = where + ": the target of task " + std::to_string(slot) + " must be 1 or more";
        return false;
      }
    }
  }
  return true;
}

}  // namespace game
