#pragma once

#include "engine/data/Reflection.h"
#include "game/world/BaseBuilding.h"

namespace game {

// The shop where the player's loot and speed are upgraded. Building it gives the region its first
// loot and speed level; the player feels them at the next region load or board upgrade.
class UpgradeShopBuilding : public BaseBuilding {
 public:
  ENGINE_COMPONENT(UpgradeShopBuilding, BaseBuilding)
  static void Reflect(engine::TypeBuilder<UpgradeShopBuilding>&) {}

  void OnCharacterEnterBuilding(engine::GameObject* player) override;
  void OnUnlockDone() override;
};

}  // namespace game
