/*
 * Adds the region's building components to the engine's type registry, one Register call per
 * class, from the trigger area and label parts through the buildings to the island and region
 * managers.
 */
#include "game/world/BuildingTypes.h"

#include "engine/data/Reflection.h"
#include "game/world/BaseBuilding.h"
#include "game/world/Canvas_Requirement.h"
#include "game/world/ExchangeBuilding.h"
#include "game/world/MainBuilding.h"
#include "game/world/RegionManager.h"
#include "game/world/ShelterBuilding.h"
#include "game/world/SimpleCurrencyShow.h"
#include "game/world/StatueBuilding.h"
#include "game/world/TriggerArea.h"
#include "game/world/UpgradeShopBuilding.h"

namespace game {

// A further component class needs its own Register line: BaseBuilding and ExchangeBuilding, which
// derives from it, are both listed.
void RegisterBuildingTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Register<TriggerArea>();
  TypeRegistry::Register<SimpleCurrencyShow>();
  TypeRegistry::Register<Canvas_Requirement>();
  TypeRegistry::Register<BaseBuilding>();
  TypeRegistry::Register<MainBuilding>();
  TypeRegistry::Register<ShelterBuilding>();
  TypeRegistry::Register<ExchangeBuilding>();
  TypeRegistry::Register<UpgradeShopBuilding>();
  TypeRegistry::Register<StatueBuilding>();
  TypeRegistry::Register<IslandManager>();
  TypeRegistry::Register<RegionManager>();
}

}  // namespace game
