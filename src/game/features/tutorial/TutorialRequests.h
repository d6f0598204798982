#pragma once

#include "engine/core/MulticastDelegate.h"
#include "game/features/tutorial/TutPositionShow.h"

namespace game {

// Where gameplay announces a tutorial trigger. The tutorial manager listens and starts the first
// tutorial that matches; with nobody listening the announcement is dropped.
class TutorialRequests {
 public:
  inline static engine::MulticastDelegate<TutPositionShow, int> OnRequest;

  static void RequestTut(TutPositionShow showTutAt, int value) { OnRequest.Invoke(showTutAt, value); }
};

}  // namespace game
