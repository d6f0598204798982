#pragma once

#include <glm/glm.hpp>

#include "engine/camera/VirtualCameraBase.h"

namespace engine {

enum class CameraBindingMode {
  WorldSpace,    // the follow offset is in world axes
  LockToTarget,  // the follow offset turns with the target
};

// A virtual camera that sits at an offset from its follow target (or where its own transform is,
// without one) and looks at its look-at target (or keeps its own rotation, without one). It moves
// its own transform to the pose it computes.
class VirtualCamera : public VirtualCameraBase {
 public:
  ENGINE_COMPONENT(VirtualCamera, VirtualCameraBase)
  static void Reflect(TypeBuilder<VirtualCamera>& t) {
    t.Field("followOffset", &VirtualCamera::followOffset)
        .Field("bindingMode", &VirtualCamera::bindingMode)
        .Field("damping", &VirtualCamera::damping)
        .Field("fieldOfView", &VirtualCamera::fieldOfView)
        .Field("orthographicSize", &VirtualCamera::orthographicSize);
  }

  // ---- authored fields
  glm::vec3 followOffset{0.0f, 5.0f, -10.0f};
  CameraBindingMode bindingMode = CameraBindingMode::WorldSpace;
  // Per world axis, the seconds it takes to close 99% of a gap to the wanted position; 0 follows
  // at once. A camera that just became live starts at the wanted position.
  glm::vec3 damping{0.0f};
  float fieldOfView = 60.0f;
  float orthographicSize = 5.0f;

 protected:
  void ComputeState(float deltaTime, bool continuous) override;
};

}  // namespace engine
