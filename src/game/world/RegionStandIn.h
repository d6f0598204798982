#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Reflection.h"
#include "game/characters/ItemDropMeshData.h"

namespace game {

// What a region scene offers the gameplay driver until regions have their own manager: the start
// point of the player and the look of the drops.
class RegionStandIn : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(RegionStandIn, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<RegionStandIn>& t) {
    t.Field("startPoint", &RegionStandIn::startPoint)
        .Field("itemDropMeshData", &RegionStandIn::itemDropMeshData);
  }

  engine::Ref<engine::Transform> startPoint;
  engine::AssetRef<ItemDropMeshData> itemDropMeshData;

  void Awake() override {
    if (itemDropMeshData) ItemDropMeshData::SetCurrent(itemDropMeshData.shared());
  }
};

}  // namespace game
