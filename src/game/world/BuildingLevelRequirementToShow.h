#pragma once

#include "engine/data/Reflection.h"

namespace game {

// A showing condition of a building: building `id` of the same region has reached `level`.
struct BuildingLevelRequirementToShow {
  ENGINE_STRUCT(BuildingLevelRequirementToShow)
  int id = 0;
  int level = 0;
  static void Reflect(engine::TypeBuilder<BuildingLevelRequirementToShow>& t) {
    t.Field("id", &BuildingLevelRequirementToShow::id).Field("level", &BuildingLevelRequirementToShow::level);
  }
};

}  // namespace game
