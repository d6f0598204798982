/*
 * Makes the item and weapon types known to the engine's TypeRegistry in one call: first the enums,
 * then the data assets, then the components. It keeps no state of its own.
 */
#include "game/characters/ItemWeaponTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/characters/BaseBullet.h"
#include "game/characters/BulletData.h"
#include "game/characters/CharacterCollectPack.h"
#include "game/characters/CharacterUseWeapon.h"
#include "game/characters/DropItemOnDamage.h"
#include "game/characters/DropSimulator.h"
#include "game/characters/ItemBackpack.h"
#include "game/characters/ItemDrop.h"
#include "game/characters/ItemDropMeshData.h"
#include "game/characters/LootBonusable.h"
#include "game/characters/MeleeWeapon.h"
#include "game/characters/RangeWeapon.h"
#include "game/characters/UILootScore.h"
#include "game/characters/WCurrency.h"
#include "game/characters/WeaponStats.h"

namespace game {

void RegisterItemAndWeaponTypes() {
  using engine::TypeRegistry;
  using PACKTYPE = CharacterCollectPack::PACKTYPE;
  // Each string is the name the registry pairs with an enumerator, so renaming the enumerator in
  // code leaves the registered name as it was until the string is changed too.
  TypeRegistry::RegisterEnum<PACKTYPE>({{"Minion", PACKTYPE::Minion}, {"Player", PACKTYPE::Player}});
  TypeRegistry::RegisterEnum<WeaponType>({{"MELEE", WeaponType::MELEE}, {"RANGE", WeaponType::RANGE}});
  // The names repeat the enumerators letter for letter, THROUGHT included.
  TypeRegistry::RegisterEnum<BulletImpactType>(
      {{"DESTROY_ON_DAMAGE", BulletImpactType::DESTROY_ON_DAMAGE},
       {"THROUGHT_ALL_TILL_END_TIME", BulletImpactType::THROUGHT_ALL_TILL_END_TIME},
       {"THROUGHT_ALL_BUT_ONLY_ONE_HIT", BulletImpactType::THROUGHT_ALL_BUT_ONLY_ONE_HIT}});

  TypeRegistry::Register<ItemDropMeshData>();
  TypeRegistry::Register<WeaponStats>();
  TypeRegistry::Register<BulletData>();

  // A new component of this group needs its own line here, as nothing in this function discovers
  // types by itself.
  TypeRegistry::Register<LootBonusable>();
  TypeRegistry::Register<DropSimulator>();
  TypeRegistry::Register<ItemDrop>();
  TypeRegistry::Register<DropItemOnDamage>();
  TypeRegistry::Register<UILootScore>();
  TypeRegistry::Register<ItemBackpack>();
  TypeRegistry::Register<CharacterCollectPack>();
  TypeRegistry::Register<CharacterUseWeapon>();
  TypeRegistry::Register<MeleeWeapon>();
  // WPan adds no fields to MeleeWeapon but is a separate component type, so it is registered
  // separately.
  TypeRegistry::Register<WPan>();
  TypeRegistry::Register<WCurrency>();
  TypeRegistry::Register<RangeWeapon>();
  TypeRegistry::Register<BaseBullet>();
}

}  // namespace game
