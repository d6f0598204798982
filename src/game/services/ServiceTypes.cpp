/*
 * Makes the ad, notification, attribution and analytics types known to the engine's type registry
 * in a single call. One enum is registered together with the names of its values, then eight
 * classes, each by its type alone.
 */
#include "game/services/ServiceTypes.h"

#include "engine/data/Reflection.h"
#include "game/services/AdManager.h"
#include "game/services/AdShelterManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AppOpenAdLauncher.h"
#include "game/services/AttributionManager.h"
#include "game/services/NotificationContentData.h"
#include "game/services/NotificationController.h"
#include "game/services/NotificationManager.h"

namespace game {

void RegisterServiceTypes() {
  using engine::TypeRegistry;
  // Each name is a string of its own, spelled like its enumerator, "Unknow" included. Renaming an
  // enumerator leaves the string as it was, and a new enumerator gets no name from this table
  // until a pair is added.
  TypeRegistry::RegisterEnum<RewardPlacement>({{"Unknow", RewardPlacement::Unknow},
                                               {"Booster", RewardPlacement::Booster},
                                               {"SkinShop", RewardPlacement::SkinShop},
                                               {"UpgradeShelter", RewardPlacement::UpgradeShelter},
                                               {"Trader2x", RewardPlacement::Trader2x},
                                               {"UpgradePlayerLoot", RewardPlacement::UpgradePlayerLoot},
                                               {"UpgradePlayerSpeed", RewardPlacement::UpgradePlayerSpeed},
                                               {"Revive", RewardPlacement::Revive}});
  TypeRegistry::Register<NotificationContentData>();
  TypeRegistry::Register<NotificationController>();
  TypeRegistry::Register<NotificationManager>();
  TypeRegistry::Register<AttributionManager>();
  TypeRegistry::Register<AdManager>();
  TypeRegistry::Register<AppOpenAdLauncher>();
  TypeRegistry::Register<AdShelterManager>();
  TypeRegistry::Register<AnalyticsManager>();
}

}  // namespace game
