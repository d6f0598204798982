/*
 * Hands five component classes to the engine's type registry through one function, so a caller
 * needs none of the screens' own headers. A further screen type is added here.
 */
#include "game/screens/ScreenTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/screens/ButtonOpenLayer.h"
#include "game/screens/UI_Pause.h"
#include "game/screens/UI_Revive.h"
#include "game/screens/UI_Setting.h"
#include "game/screens/UI_WarningCoolDownBoss.h"

namespace game {

void RegisterScreenTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Register<UI_Revive>();
  TypeRegistry::Register<UI_Setting>();
  TypeRegistry::Register<UI_Pause>();
  TypeRegistry::Register<UI_WarningCoolDownBoss>();
  TypeRegistry::Register<ButtonOpenLayer>();
}

}  // namespace game
