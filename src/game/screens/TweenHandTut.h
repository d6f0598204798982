#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/tween/TweenHandle.h"

namespace game {

// The small hand on the HUD that invites the player's first touch: it loops along a curve through
// its waypoints (local points of the hand's parent) until the HUD closes it.
class TweenHandTut : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(TweenHandTut, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<TweenHandTut>& t) {
    t.Field("waypoint", &TweenHandTut::waypoint).Field("transfHand", &TweenHandTut::transfHand);
  }

  // One pass along the path, in seconds.
  static constexpr float kPassSeconds = 3.0f;

  std::vector<glm::vec3> waypoint;
  engine::Ref<engine::Transform> transfHand;

  // Shows the hand and starts its endless path.
  void OpenTutHandPanel();
  // Hides the hand (and stops the path).
  void CloseTutPanel();
  bool IsRunning() const { return _tween.IsActive(); }

  void OnDestroy() override;

 private:
  engine::TweenHandle _tween;
};

}  // namespace game
