#pragma once

#include <deque>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Reflection.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/Model.h"
#include "engine/tasks/Task.h"
#include "engine/tween/TweenHandle.h"
#include "game/characters/BackpackPourTarget.h"
#include "game/characters/InsertionOrderedMap.h"
#include "game/foundation/CurrencyType.h"
#include "game/foundation/MiniPool.h"
#include "game/world/BuildingLevelRequirementToShow.h"
#include "game/world/UpgradeCostData.h"

namespace engine {
class Collider;
}

namespace game {

class Canvas_Requirement;
class IslandManager;
class ItemBackpack;
class TriggerArea;
class UserProfileController;

// A building of a region. At level 0 it is a construction site: a label shows what is missing and
// the player walking in pours resources into it (backpack first, then wallet); each item flies in,
// is booked as poured and makes the building pulse. Once everything has arrived it is built (shrink,
// new look, grow back) and the kind's reaction runs. Built buildings react to the player entering
// and leaving; later levels arrive through the hub's building-level event.
//
// One fill runs at a time. Amounts still flying count as pending, so a second visit never takes
// them again, and the unlock check runs only after every dispatched item has arrived (or was lost).
class BaseBuilding : public engine::Behaviour, public BackpackPourTarget {
 public:
  ENGINE_COMPONENT(BaseBuilding, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<BaseBuilding>& t) {
    t.Field("id", &BaseBuilding::id)
        .Field("level", &BaseBuilding::level)
        .Field("listRequirement", &BaseBuilding::listRequirement)
        .Field("listMeshPerlevel", &BaseBuilding::listMeshPerlevel)
        .Field("_meshFilter", &BaseBuilding::_meshFilter);
  }

  static constexpr const char* kPlayerTag = "Player";
  static constexpr float kLabelHeight = 2.0f;
  static constexpr double kUnlockCheckDelay = 0.5;
  static constexpr float kPulseScale = 1.1f;
  static constexpr float kPulseSeconds = 0.1f;
  static constexpr float kBuildHalfSeconds = 0.5f;

  // ---- authored
  int id = 0;
  int level = 0;
  std::vector<BuildingLevelRequirementToShow> listRequirement;
  // The look per level (index = level; the last serves every higher level).
  std::vector<engine::AssetRef<engine::Model>> listMeshPerlevel;
  engine::Ref<engine::MeshFilter> _meshFilter;

  // ---- state
  engine::Ref<TriggerArea> _triggerArea;
  // None at the maximum level.
  std::optional<UpgradeCostData> costToUpgrade;
  engine::Ref<engine::GameObject> currentCharacter;
  IslandManager* _islandManager = nullptr;
  engine::Ref<Canvas_Requirement> _canvasRequirement;
  engine::Ref<MiniPool> _miniPool;
  glm::vec3 localScale{1.0f};
  std::deque<engine::Ref<ItemBackpack>> listAllReceivedItemBackpacks;
  bool IsShowing = false;

  // ---- virtual slots, in order; kinds call the base first
  virtual void Initialization(IslandManager* island);
  virtual void UpdateSkin();
  virtual void CheckStateUnlock(bool isUnlock);
  virtual void OnCharacterExitBuilding(engine::GameObject* character);
  virtual void OnCharacterEnterBuilding(engine::GameObject* player);
  virtual void IsAvailableForUnlockBuilding(bool isEnough);
  virtual void LoadCostAndStored();
  virtual void OnUnlockDone();
  virtual void OnBuildingUpgradeDone();
  virtual engine::Task _ShowLevelUp();

  void CheckForShow();
  void AddItemBackPackToUnlock(ItemBackpack* item) override;

  bool IsFilling() const { return _isFilling; }
  // Items dispatched to the building that have not arrived yet.
  int ItemsInFlight() const { return _itemsInFlight; }
  // The amount of `type` on its way (taken from the player, not booked yet).
  int PendingAmount(CURRENCY_TYPE type) const;

  void OnTriggerEnterArea(engine::Collider* other);
  void OnTriggerExitArea(engine::Collider* other);

 protected:
  // The unlock check ran and the site stays a construction site (something is still missing, or it
  // is no site any more). A kind that switched something off for the build turns it back on here.
  virtual void OnUnlockCheckFailed() {}
  UserProfileController* Profile() const;
  int PouredAmount(CURRENCY_TYPE type) const;

 private:
  engine::Task FillTask(engine::Ref<engine::GameObject> player);
  engine::Task FlyIn(engine::Ref<ItemBackpack> item);
  engine::Task UnlockCheck();
  void OnItemArrived(ItemBackpack* item, CURRENCY_TYPE type, int quantity);
  void OnBuildingLevelChanged(int buildingId, int newLevel);
  void ReleaseLabel();
  void ShowMesh();
  engine::Transform* MeshTransform() const;

  bool _isFilling = false;
  int _itemsInFlight = 0;
  InsertionOrderedMap<CURRENCY_TYPE, int> _pending;
  engine::TweenHandle _pulse;
  engine::EventSubscription _levelSubscription;
};

}  // namespace game
