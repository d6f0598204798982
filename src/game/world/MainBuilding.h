#pragma once

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflection.h"
#include "game/world/BaseBuilding.h"

namespace game {

class CameraZoomOver;
class HealingMachine;

// The home base (building 1). Its level gives the player a health bonus (applied with a full heal
// whenever its cost is reloaded), opens the region's islands and starts the challenge chain when it
// is first built. While it is a construction site the camera once shows it, the first time the
// player carries enough of one of its cost currencies. Built, it heals the player standing inside
// and opens the main upgrade board.
class MainBuilding : public BaseBuilding {
 public:
  ENGINE_COMPONENT(MainBuilding, BaseBuilding)
  static void Reflect(engine::TypeBuilder<MainBuilding>& t) {
    t.Field("reaspawnPos", &MainBuilding::reaspawnPos)
        .Field("bonusHp", &MainBuilding::bonusHp)
        .Field("objectTut", &MainBuilding::objectTut)
        .Field("objHealthFx", &MainBuilding::objHealthFx);
  }

  // Health points per unit of the home base's bonus.
  static constexpr int kHealthPerBonus = 100;

  engine::Ref<CameraZoomOver> _cameraZoomOver;
  engine::Ref<HealingMachine> _healingMachine;
  // The player left the home base.
  engine::MulticastDelegate<> OnPlayerLeave;
  // Where the player revives.
  engine::Ref<engine::Transform> reaspawnPos;
  int bonusHp = 0;
  // Shown only while not built.
  engine::Ref<engine::GameObject> objectTut;
  // Shown only once built.
  engine::Ref<engine::GameObject> objHealthFx;

  glm::vec3 RespawnPos() const;
  // The backpack's pick-up event: `amount` is what it now carries of `type`.
  void OnPlayerCollectItem(CURRENCY_TYPE type, int amount);
  bool IsWatchingCollect() const { return _collectHint.IsActive(); }

  void Initialization(IslandManager* island) override;
  void CheckStateUnlock(bool isUnlock) override;
  void OnCharacterExitBuilding(engine::GameObject* character) override;
  void OnCharacterEnterBuilding(engine::GameObject* player) override;
  void IsAvailableForUnlockBuilding(bool isEnough) override;
  void LoadCostAndStored() override;
  void OnUnlockDone() override;
  void OnBuildingUpgradeDone() override;

 protected:
  void OnUnlockCheckFailed() override;

 private:
  void SetInteractive(bool isActive);
  engine::EventSubscription _collectHint;
  bool _inputHeldForBuild = false;
};

}  // namespace game
