#pragma once

#include <cstddef>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

// Small helpers on the engine's seeded random (World::Current()->random()).
class Utils {
 public:
  // A uniformly random index in [0, count): the engine random integer. -1 when count is 0; 0
  // (logged) when no world is current.
  static int GetRandomIndex(std::size_t count) {
    if (count == 0) return -1;
    engine::World* world = engine::World::Current();
    if (!world) {
      engine::Log::Error("Random pick without a current world, took the first element");
      return 0;
    }
    return world->random().Range(0, static_cast<int>(count));
  }

  // One element picked uniformly; nullptr for an empty collection. The pointer is into the
  // collection, for the current call.
  template <class Collection>
  static auto GetRandom(const Collection& collection) -> decltype(&*std::begin(collection)) {
    const int index = GetRandomIndex(static_cast<std::size_t>(std::size(collection)));
    if (index < 0) return nullptr;
    auto it = std::begin(collection);
    std::advance(it, index);
    return &*it;
  }
};

}  // namespace game
