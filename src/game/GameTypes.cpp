/*
 * Fills the engine's type registry with the names that scenes and data tables use for the game's
 * types. RegisterGameTypes works from general to specific: the engine's own types, then the shared
 * enums, data assets and components, then one call into the register function of each subsystem.
 * Boot runs it before it loads the start scene, because a scene can only be built from types the
 * registry already knows.
 */
#include "game/GameTypes.h"

#include "engine/EngineTypes.h"
#include "engine/data/Reflection.h"
#include "game/BootTypes.h"
#include "game/boosters/BoosterData.h"
#include "game/characters/CharacterTypes.h"
#include "game/characters/ItemWeaponTypes.h"
#include "game/characters/ai/AITypes.h"
#include "game/features/challenges/ChallengeTypes.h"
#include "game/features/skinshop/SkinShopTypes.h"
#include "game/foundation/BasePoolElement.h"
#include "game/foundation/CurrencyAvatarData.h"
#include "game/foundation/CurrencyType.h"
#include "game/foundation/MiniPool.h"
#include "game/foundation/ProfileSetup.h"
#include "game/foundation/TimeManager.h"
#include "game/foundation/TypeSettingMusic.h"
#include "game/foundation/UserDataBasic.h"
#include "game/foundation/UserProfileController.h"
#include "game/screens/ScreenTypes.h"
#include "game/screens/boards/BoardTypes.h"
#include "game/ui/AudioTypes.h"
#include "game/world/BuildingTypes.h"
#include "game/world/RegionData.h"

namespace game {

void RegisterGameTypes() {
  // Goes first because game types build on engine types: BoosterButton, for instance, derives from
  // engine::Behaviour and has fields that refer to engine::Button and engine::Text.
  engine::RegisterEngineTypes();

  using engine::TypeRegistry;
  // The string is the name the registry knows a value by, separate from the C++ identifier. A
  // value added to the enum has no name there until it gets a pair here.
  TypeRegistry::RegisterEnum<CURRENCY_TYPE>({{"COIN", CURRENCY_TYPE::COIN},
                                             {"BRICK", CURRENCY_TYPE::BRICK},
                                             {"SILVER", CURRENCY_TYPE::SILVER},
                                             {"GOLD", CURRENCY_TYPE::GOLD}});
  TypeRegistry::RegisterEnum<USER_DATA_BASIC>(
      {{"DIAMOND", USER_DATA_BASIC::DIAMOND},
       {"DAY_PLAY", USER_DATA_BASIC::DAY_PLAY},
       {"TIME_PLAY_SAVED", USER_DATA_BASIC::TIME_PLAY_SAVED},
       {"LAST_REGION_REACHED", USER_DATA_BASIC::LAST_REGION_REACHED},
       {"CURRENT_REGION", USER_DATA_BASIC::CURRENT_REGION},
       {"INDEX_DAILY_GIFT", USER_DATA_BASIC::INDEX_DAILY_GIFT},
       {"CURRENT_HAT_WEARING", USER_DATA_BASIC::CURRENT_HAT_WEARING},
       {"CURRENT_WEAPON_ID", USER_DATA_BASIC::CURRENT_WEAPON_ID},
       {"DAY_OF_YEAR_START_PLAY", USER_DATA_BASIC::DAY_OF_YEAR_START_PLAY},
       {"CURRENT_CHALLENGE_ID", USER_DATA_BASIC::CURRENT_CHALLENGE_ID}});
  TypeRegistry::RegisterEnum<TypeSettingMusic>(
      {{"ON", TypeSettingMusic::ON}, {"OFF", TypeSettingMusic::OFF}});

  // Data assets.
  TypeRegistry::Register<RegionData>();
  TypeRegistry::Register<CurrencyAvatarData>();
  TypeRegistry::Register<ProfileSetup>();

  // Components.
  TypeRegistry::Register<UserProfileController>();
  TypeRegistry::Register<TimeManager>();
  TypeRegistry::Register<MiniPool>();
  TypeRegistry::Register<BasePoolElement>();

  // Other subsystems register their own types.
  RegisterGameAudioTypes();
  // A new type belongs in its own subsystem's function; only a new subsystem needs another call in
  // this list.
  RegisterBootTypes();
  RegisterItemAndWeaponTypes();
  RegisterCharacterTypes();
  RegisterBuildingTypes();
  RegisterAITypes();
  RegisterBoosterTypes();
  RegisterScreenTypes();
  RegisterBoardTypes();
  RegisterSkinShopTypes();
  RegisterChallengeTypes();
}

}  // namespace game
