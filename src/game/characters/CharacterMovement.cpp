/*
 * Passes movement requests to the navigation agent and reports its speed to the animator after
 * each frame's updates. FindParts fills in missing references on Awake, and the other methods do
 * nothing or return a neutral value when the agent is absent. Destinations are set only while the
 * agent is active and on the navigation mesh.
 */
#include "game/characters/CharacterMovement.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

namespace {
// The fastest any character walks, booster included.
constexpr float kMaxSpeed = 8.0f;
}  // namespace

void CharacterMovement::FindParts() {
  if (!agent) agent = GetComponent<engine::NavMeshAgent>();
  if (!animator) animator = gameObject()->GetComponentInChildren<engine::Animator>(true);
  idMovement = engine::Animator::StringToHash(kNormalizeSpeed);
}

void CharacterMovement::Awake() { FindParts(); }

void CharacterMovement::MoveDirection(const glm::vec3& direction) {
  engine::NavMeshAgent* a = agent.Get();
  if (!a) return;
  const float length = glm::length(direction);
  // Despite its name this holds a world position. A direction of (3, 0, 4) has length 5 and adds
  // (0.6, 0, 0.8); the length test avoids dividing by zero.
  movingDirection = transform()->position() + (length > 0.0f ? direction / length : glm::vec3(0.0f));
  if (a->isActiveAndEnabled() && a->isOnNavMesh()) a->SetDestination(movingDirection);
}

void CharacterMovement::MovePosition(const glm::vec3& position) {
  engine::NavMeshAgent* a = agent.Get();
  if (a && a->isActiveAndEnabled() && a->isOnNavMesh()) a->SetDestination(position);
}

void CharacterMovement::SetEnableMovement(bool isActive) {
  engine::NavMeshAgent* a = agent.Get();
  if (a && a->enabled() != isActive) a->SetEnabled(isActive);
}

void CharacterMovement::SetSpeed(float moveSpeed) {
  if (engine::NavMeshAgent* a = agent.Get()) a->speed = std::min(moveSpeed, kMaxSpeed);
}

float CharacterMovement::Speed() const {
  const engine::NavMeshAgent* a = agent.Get();
  return a ? a->speed : 0.0f;
}

bool CharacterMovement::IsReachedTarget() const {
  const engine::NavMeshAgent* a = agent.Get();
  // While a path is pending, the remaining distance does not yet describe the new destination.
  if (!a || a->pathPending() || !a->isActiveAndEnabled() || !a->isOnNavMesh()) return false;
  if (a->remainingDistance() > a->stoppingDistance) return false;
  if (!a->hasPath()) return true;
  // Within stopping distance but still on a path, the character counts as arrived only once it
  // stands still.
  return glm::length(a->velocity()) == 0.0f;
}

void CharacterMovement::LateUpdate() {
  engine::Animator* anim = animator.Get();
  const engine::NavMeshAgent* a = agent.Get();
  if (anim && a && anim->HasParameter(idMovement)) anim->SetFloat(idMovement, glm::length(a->velocity()));
}

}  // namespace game
