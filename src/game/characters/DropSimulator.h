#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/data/Reflection.h"

namespace game {

// Throws its object out in a short arc to a random point on the ground within 2 units (drops,
// backpack blocks, treasures, booster pick-ups). The vertical step is per frame, so the arc's
// height depends on the frame rate (the game runs at 60 frames a second).
class DropSimulator : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(DropSimulator, engine::Behaviour)

  // Horizontal speed toward the landing point, units a second.
  static constexpr float kHorizontalSpeed = 5.0f;
  // How far from its start the object may land.
  static constexpr float kSpread = 2.0f;

  glm::vec3 targetPos{0.0f};
  bool isSimulateJump = false;
  float ySimulate = 0.0f;  // units a frame; falls by the frame's duration every frame
  float groundY = 0.0f;
  std::function<void()> OnJumpDone;

  // Starts a jump from where the object is; `onDone` (optional) runs once on landing.
  void RandomDrop(float positionYGround, std::function<void()> onDone = nullptr);

  void Update() override;
};

}  // namespace game
