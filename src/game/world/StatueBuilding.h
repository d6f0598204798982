#pragma once

#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/world/BaseBuilding.h"

namespace game {

// The golden statue (building 13), the region's final goal: built, it turns golden.
class StatueBuilding : public BaseBuilding {
 public:
  ENGINE_COMPONENT(StatueBuilding, BaseBuilding)
  static void Reflect(engine::TypeBuilder<StatueBuilding>& t) {
    t.Field("materialUnlocked", &StatueBuilding::materialUnlocked)
        .Field("_meshRenderer", &StatueBuilding::_meshRenderer);
  }

  engine::Material materialUnlocked;
  engine::Ref<engine::MeshRenderer> _meshRenderer;

  void CheckStateUnlock(bool isUnlock) override;
};

}  // namespace game
