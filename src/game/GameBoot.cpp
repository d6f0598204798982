/*
 * Makes the world current, registers the game's types and then loads the start scene, which needs
 * those types.
 */
#include "game/GameBoot.h"

#include "engine/core/World.h"
#include "game/GameTypes.h"

namespace game {

engine::SceneLoadResult Boot(engine::World& world, engine::SceneManager& scenes) {
  if (engine::World::Current() != &world) engine::World::SetCurrent(&world);
  RegisterGameTypes();
  return scenes.LoadScene(kStartScene, engine::LoadSceneMode::Single);
}

}  // namespace game
