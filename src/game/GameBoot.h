#pragma once

#include "engine/scene/SceneManager.h"

namespace engine {
class World;
}

namespace game {

// The name of the scene the application opens first.
inline constexpr const char* kStartScene = "Start";

// Starts the game in a world: registers the game's types and its debug options, then loads the
// start scene, whose root object loads the profile and then moves on to "GamePlay" behind the
// loading panel. The world is
// made current; its services (UI, audio, ...) must exist already, and `scenes` must be its manager; the
// key-value store and the clock the game uses are KeyValueStore::Current() and Clock::Current(). Returns the
// load's result (a failure is logged and leaves nothing loaded).
engine::SceneLoadResult Boot(engine::World& world, engine::SceneManager& scenes);

}  // namespace game
