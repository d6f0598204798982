/*
 * Registers the exchange-rate asset and the four board components with the engine's type registry
 * in one call; a new board class in this folder needs its own include and Register line here.
 */
#include "game/screens/boards/BoardTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/screens/boards/TraderExchangeRate.h"
#include "game/screens/boards/UI_MainBuildingUpgrade.h"
#include "game/screens/boards/UI_SurvivorHut.h"
#include "game/screens/boards/UI_Trader.h"
#include "game/screens/boards/UI_UpgradeShop.h"

namespace game {

void RegisterBoardTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Register<TraderExchangeRate>();
  TypeRegistry::Register<UI_MainBuildingUpgrade>();
  TypeRegistry::Register<UI_SurvivorHut>();
  TypeRegistry::Register<UI_Trader>();
  TypeRegistry::Register<UI_UpgradeShop>();
}

}  // namespace game
