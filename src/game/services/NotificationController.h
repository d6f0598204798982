#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/Reflection.h"

namespace game {

// The local reminder notifications. It sits under the root object and is initialised by the
// DataManager at start-up. For now Init only marks it initialised: the channels, the scheduled
// reminders and the delivered/expired bookkeeping arrive with the notification service.
class NotificationController : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(NotificationController, engine::Behaviour)

  // Called once by the DataManager while the root object wakes up.
  void Init();
  bool isInitialized() const { return _initialized; }

 private:
  bool _initialized = false;
};

}  // namespace game
