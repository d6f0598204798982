/*
 * Registers the cell, the shop layer and the wear component with the engine's type registry; the
 * SkinShopData asset is not registered here.
 */
#include "game/features/skinshop/SkinShopTypes.h"

#include "engine/data/Reflection.h"
#include "game/features/skinshop/CharacterWear.h"
#include "game/features/skinshop/SkinShopElement.h"
#include "game/features/skinshop/UI_SkinShop.h"

namespace game {

void RegisterSkinShopTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Register<SkinShopElement>();
  TypeRegistry::Register<UI_SkinShop>();
  TypeRegistry::Register<CharacterWear>();
}

}  // namespace game
