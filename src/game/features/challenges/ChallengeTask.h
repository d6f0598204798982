#pragma once

#include <vector>

#include "engine/data/Reflection.h"
#include "game/features/challenges/ChallengeType.h"

namespace game {

// One authored challenge of the chain: three tasks (kind and target amount, in display order)
// and the skin-shop item given as reward. Ids are 1 or more; 0 means no challenge.
struct ChallengeTask {
  ENGINE_STRUCT(ChallengeTask)
  int id = 0;
  std::vector<ChallengeType> allTasks;
  std::vector<int> amounts;
  int rewardIdItem = 0;

  static void Reflect(engine::TypeBuilder<ChallengeTask>& t) {
    t.Field("id", &ChallengeTask::id)
        .Field("allTasks", &ChallengeTask::allTasks)
        .Field("amounts", &ChallengeTask::amounts)
        .Field("rewardIdItem", &ChallengeTask::rewardIdItem);
  }
};

}  // namespace game
