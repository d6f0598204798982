#pragma once

#include <string>
#include <vector>

#include "engine/data/DataAsset.h"
#include "engine/data/Reflection.h"
#include "game/features/challenges/ChallengeTask.h"

namespace game {

// The authored challenge chain (data/tables/ChallengeData.json); the list order is the chain
// order. Whether every reward is a skin-shop item is checked by the root data container, which
// holds both tables.
class ChallengeData : public engine::DataAsset {
 public:
  ENGINE_ASSET(ChallengeData, engine::DataAsset)
  static void Reflect(engine::TypeBuilder<ChallengeData>& t) {
    t.Field("challengeTasks", &ChallengeData::challengeTasks);
  }

  // Every challenge has exactly this many tasks (the profile keeps three progress values).
  static constexpr int kTasksPerChallenge = 3;

  std::vector<ChallengeTask> challengeTasks;

  // The first row with that id; nullptr when none has it.
  const ChallengeTask* GetCurrentTaskById(int id) const;
  // The id of the row after the row with that id; 0 when that row is the last or no row has it.
  int GetNextIdChallenge(int id) const;

  // Refuses a chain with an id below 1 or repeated, a row without exactly three tasks and three
  // amounts, an unknown task kind or a target below 1.
  bool OnLoaded(std::string& error) override;
};

}  // namespace game
