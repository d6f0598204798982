#pragma once

#include "engine/data/Reflection.h"
#include "game/foundation/SingletonComponent.h"

namespace game {

// The attribution reporting. It sits under the root object and is initialised by the DataManager
// at start-up. For now Init only marks it initialised: starting the attribution service and its
// events arrive with the analytics work.
class AttributionManager : public SingletonComponent<AttributionManager> {
 public:
  ENGINE_COMPONENT(AttributionManager, SingletonComponent<AttributionManager>)

  // Called once by the DataManager while the root object wakes up.
  void Init();
  bool isInitialized() const { return _initialized; }

 private:
  bool _initialized = false;
};

}  // namespace game
