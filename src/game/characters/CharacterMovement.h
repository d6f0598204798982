#pragma once

#include <glm/glm.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/navigation/NavMeshAgent.h"

namespace game {

// Walks a character with its navigation agent, by direction (the joystick) or to a point (the AI),
// and shows the agent's speed to the animator ("NormalizeSpeed", in units per second).
class CharacterMovement : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(CharacterMovement, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<CharacterMovement>& t) {
    t.Field("agent", &CharacterMovement::agent).Field("animator", &CharacterMovement::animator);
  }

  static constexpr const char* kNormalizeSpeed = "NormalizeSpeed";

  // Found on the same object / first in children when not set in the scene.
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::Animator> animator;
  glm::vec3 movingDirection{0.0f};

  // Destination one unit from here along the direction (a zero direction stops the character).
  void MoveDirection(const glm::vec3& direction);
  // Destination `position` while the agent stands on the surface; otherwise nothing.
  void MovePosition(const glm::vec3& position);
  void SetEnableMovement(bool isActive);
  // Agent speed, never above kMaxSpeed.
  void SetSpeed(float moveSpeed);
  float Speed() const;
  bool IsReachedTarget() const;

  void Awake() override;
  void LateUpdate() override;

 private:
  void FindParts();
  int idMovement = 0;
};

}  // namespace game
