#include "game/GameBoot.h"

#include "engine/core/World.h"
#include "game/GameTypes.h"
#include "game/screens/ScreenDebugOptions.h"
#include "game/services/DebugOptions.h"

namespace game {

engine::SceneLoadResult Boot(engine::World& world, engine::SceneManager& scenes) {
  if (engine::World::Current() != &world) engine::World::SetCurrent(&world);
  RegisterGameTypes();
  // The debug options panel lists the game's option container from the start.
  DebugOptions::OnStartup();
  ScreenDebugOptions::OnStartup();
  return scenes.LoadScene(kStartScene, engine::LoadSceneMode::Single);
}

}  // namespace game
