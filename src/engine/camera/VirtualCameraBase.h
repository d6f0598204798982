#pragma once

#include <cstdint>
#include <vector>

#include "engine/camera/CameraState.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflection.h"

namespace engine {

class World;

// A camera of the rig: it computes where the real camera should be (CameraState) but draws
// nothing. The CameraBrain on the real camera follows the enabled top-level virtual camera with
// the highest priority (ties: the one enabled or prioritised last). A virtual camera on a child
// object of another one (e.g. of a StateDrivenCamera) belongs to that manager and does not compete.
class VirtualCameraBase : public Behaviour {
 public:
  ENGINE_COMPONENT(VirtualCameraBase, Behaviour)
  static void Reflect(TypeBuilder<VirtualCameraBase>& t) {
    t.Field("priority", &VirtualCameraBase::priority)
        .Field("_follow", &VirtualCameraBase::_follow)
        .Field("_lookAt", &VirtualCameraBase::_lookAt);
  }

  // ---- authored fields
  int priority = 10;
  Ref<Transform> _follow;
  Ref<Transform> _lookAt;

  // The follow / look-at target: this camera's own, else its manager's (children inherit).
  Transform* Follow() const;
  Transform* LookAt() const;
  void SetFollow(Transform* target) { _follow = target; }
  void SetLookAt(Transform* target) { _lookAt = target; }

  // The manager camera this one belongs to, or null for a top-level camera.
  VirtualCameraBase* ParentCamera() const;
  // For managers, the child camera currently producing the picture; null otherwise.
  virtual VirtualCameraBase* LiveChild() const { return nullptr; }

  // Computes this frame's state; further calls in the same frame do nothing. A camera that was
  // not updated on the previous frame starts fresh (no damping from a stale pose).
  void UpdateCameraState(float deltaTime);
  const CameraState& State() const { return _state; }

  // Wins ties of equal priority from now on.
  void MoveToTopOfPrioritySubqueue();
  uint64_t activationSerial() const { return _serial; }

  // The enabled top-level camera of the world with the highest priority, or null.
  static VirtualCameraBase* HighestPriority(const World* world);

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Fills _state. `continuous`: the camera was updated on the previous frame as well.
  virtual void ComputeState(float deltaTime, bool continuous) = 0;
  CameraState _state;

 private:
  int64_t _lastFrame = -1;
  uint64_t _serial = 0;
};

}  // namespace engine
