/*
 * Places a camera at an offset from its follow target, damped per world axis, and turns it towards
 * its look-at target. The pose goes to the transform first and is then copied with the lens into
 * _state, from which the next frame's damping starts.
 */
#include "engine/camera/VirtualCamera.h"

#include <cmath>

namespace engine {

namespace {

// ln(0.01): after `damping` seconds 1% of the gap is left.
constexpr float kLogResidual = -4.605170186f;

// With damping 2 and deltaTime 1, keep is exp(-2.303), about 0.1, so a gap of 10 shrinks to 1. Two
// steps of 0.5 towards the same goal leave the same gap.
float Damp(float current, float wanted, float damping, float deltaTime) {
  if (!(damping > 0.0f)) return wanted;
  if (!(deltaTime > 0.0f)) return current;
  float keep = std::exp(kLogResidual * deltaTime / damping);
  return wanted + (current - wanted) * keep;
}

}  // namespace

void VirtualCamera::ComputeState(float deltaTime, bool continuous) {
  Transform* self = transform();
  glm::vec3 position = self->position();
  if (Transform* follow = Follow()) {
    glm::vec3 offset =
        bindingMode == CameraBindingMode::LockToTarget ? follow->rotation() * followOffset : followOffset;
    glm::vec3 wanted = follow->position() + offset;
    if (continuous) {
      position = glm::vec3(Damp(_state.position.x, wanted.x, damping.x, deltaTime),
                           Damp(_state.position.y, wanted.y, damping.y, deltaTime),
                           Damp(_state.position.z, wanted.z, damping.z, deltaTime));
    } else {
      position = wanted;
    }
    self->SetPosition(position);
  }
  // Turned after the move, because the viewing direction depends on the new position.
  if (Transform* target = LookAt()) self->LookAt(target->position());
  _state.position = position;
  _state.rotation = self->rotation();
  _state.fieldOfView = fieldOfView;
  _state.orthographicSize = orthographicSize;
}

}  // namespace engine
