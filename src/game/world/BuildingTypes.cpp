#include "game/world/BuildingTypes.h"

#include "engine/data/Reflection.h"
#include "game/world/BaseBuilding.h"
#include "game/world/Canvas_Requirement.h"
#include "game/world/RegionManager.h"
#include "game/world/SimpleCurrencyShow.h"
#include "game/world/TriggerArea.h"

namespace game {

void RegisterBuildingTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Register<TriggerArea>();
  TypeRegistry::Register<SimpleCurrencyShow>();
  TypeRegistry::Register<Canvas_Requirement>();
  TypeRegistry::Register<BaseBuilding>();
  TypeRegistry::Register<IslandManager>();
  TypeRegistry::Register<RegionManager>();
}

}  // namespace game
