/*
 * Calls each module's own registration function and adds only the front end's two components
 * itself, so a further front end component needs its own line here.
 */
#include "app/AppTypes.h"

#include "app/DemoCloseButton.h"
#include "app/DemoWander.h"
#include "demo/DemoTypes.h"
#include "engine/EngineTypes.h"
#include "engine/data/Reflection.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"

namespace app {

void RegisterAppTypes() {
  engine::RegisterEngineTypes();
  engine::RegisterUiTypes();
  game::RegisterGameTypes();
  demo::RegisterDemoTypes();
  engine::TypeRegistry::Register<DemoCloseButton>();
  engine::TypeRegistry::Register<DemoWander>();
}

}  // namespace app
