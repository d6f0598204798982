/*
 * Registers the skin shop and challenge tables with the engine's type registry, enums first and
 * then the two assets. The row structs SkinShopItem and ChallengeTask get no call here; they are
 * the element types of vectors that the assets' Reflect functions list as fields.
 * RegisterBootTypes calls this before it registers the root container that holds both tables.
 */
#include "game/features/FeatureTableTypes.h"

#include "engine/data/Reflection.h"
#include "game/features/challenges/ChallengeData.h"
#include "game/features/challenges/ChallengeType.h"
#include "game/features/skinshop/SkinShopData.h"
#include "game/features/skinshop/SkinShopItem.h"

namespace game {

void RegisterFeatureTableTypes() {
  using engine::TypeRegistry;
  TypeRegistry::RegisterEnum<ItemType>({{"HAT", ItemType::HAT}, {"WEAPON", ItemType::WEAPON}});
  TypeRegistry::RegisterEnum<WayToGet>({{"LOGIN", WayToGet::LOGIN},
                                        {"REWARD_ADS", WayToGet::REWARD_ADS},
                                        {"COIN", WayToGet::COIN},
                                        {"CHALLENGE", WayToGet::CHALLENGE}});
  // The names cover the same nine values, 0 to 8, that IsValidChallengeType accepts; a new kind
  // has to be added in both places.
  TypeRegistry::RegisterEnum<ChallengeType>({{"BUILD_HOME_LEVEL", ChallengeType::BUILD_HOME_LEVEL},
                                             {"COUNTER_ZOMBIE_KILLED", ChallengeType::COUNTER_ZOMBIE_KILLED},
                                             {"KILL_THE_BIG_BOSS", ChallengeType::KILL_THE_BIG_BOSS},
                                             {"ACHIEVE_SILVER", ChallengeType::ACHIEVE_SILVER},
                                             {"ACHIEVE_ALL_RESOURCE", ChallengeType::ACHIEVE_ALL_RESOURCE},
                                             {"ONLINE_TIME", ChallengeType::ONLINE_TIME},
                                             {"UPGRADE_SHELTER_TIME", ChallengeType::UPGRADE_SHELTER_TIME},
                                             {"ACHIEVE_GOLD", ChallengeType::ACHIEVE_GOLD},
                                             {"BUILD_GOLDEN_STATE", ChallengeType::BUILD_GOLDEN_STATE}});

  TypeRegistry::Register<SkinShopData>();
  TypeRegistry::Register<ChallengeData>();
}

}  // namespace game
