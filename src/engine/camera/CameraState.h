#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// What a virtual camera asks of the real one this frame: a pose and a lens.
struct CameraState {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;
  float orthographicSize = 5.0f;

  // t = 0 gives a, t = 1 gives b; positions and lenses linearly, rotations along the short arc.
  static CameraState Lerp(const CameraState& a, const CameraState& b, float t) {
    CameraState s;
    s.position = a.position + (b.position - a.position) * t;
    s.rotation = glm::slerp(a.rotation, b.rotation, t);
    s.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t;
    s.orthographicSize = a.orthographicSize + (b.orthographicSize - a.orthographicSize) * t;
    return s;
  }
};

}  // namespace engine
