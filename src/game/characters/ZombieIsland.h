#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/foundation/CurrencyType.h"

namespace game {

class ZombieResource;

// What zombies, survivors and spawners need from the island they live on. The island manager
// implements it; a character without island (the big boss) skips every call.
class ZombieIsland {
 public:
  virtual ~ZombieIsland() = default;
  // The component that implements this (held by handle, so a destroyed island reads as none).
  virtual engine::Component* IslandComponent() = 0;
  // A zombie came alive: it becomes a possible target of survivors and of the alarm.
  virtual void AddZombieToList(ZombieResource* zombie) = 0;
  // A zombie started dying.
  virtual void RemoveZombieFromList(ZombieResource* zombie) = 0;
  // The player hit a zombie: the idle zombies near `target` turn on it.
  virtual void WarningThatAPlayerAttackHere(engine::Transform* target) = 0;
  // A random living zombie carrying one of `allType` (any when empty); null when none.
  virtual engine::Transform* GetRandomTarget(const std::vector<CURRENCY_TYPE>& allType) = 0;
};

}  // namespace game
