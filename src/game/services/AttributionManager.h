#pragma once

#include <string>

#include "engine/data/Reflection.h"
#include "game/foundation/SingletonComponent.h"

namespace sdk {
struct AttributionResult;
}

namespace game {

// The first attribution service: started by the root object while it wakes up (Init), then
// events by token. It sits under the root object. The app token and the event tokens are
// configuration; the service's answers are written to the log without the advertising id or any
// token.
class AttributionManager : public SingletonComponent<AttributionManager> {
 public:
  ENGINE_COMPONENT(AttributionManager, SingletonComponent<AttributionManager>)

  bool isEnabled = false;

  // Called once by the DataManager while the root object wakes up.
  void Init();
  // Init has run (with or without a service to start).
  bool isInitialized() const { return _initialized; }

  // An event by token (nothing for an empty token: it is not configured).
  static void TrackSimpleEvent(const std::string& token);
  static void TrackSimpleEvent(const std::string& token, const std::string& paramName, int paramValue);
  // level_1 ... level_5 for region levels 1 to 5; nothing for any other level.
  static void TrackLevelBaseEvent(int level);

  // The log lines of one answer of the service (also for tests).
  static std::string Describe(const char* heading, const sdk::AttributionResult& result, bool withRetry);

 private:
  bool _initialized = false;
};

}  // namespace game
