/*
 * Drives the real camera from the virtual ones. OnEnable registers a per-frame system that calls
 * ManualUpdate, which picks the live camera, starts a blend or a cut when it changed, and writes
 * the result to the transform and lens.
 */
#include "engine/camera/CameraBrain.h"

#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCameraBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void CameraBrain::OnEnable() {
  World* w = world();
  // An id of 0 means not registered; the test prevents a second registration.
  if (!w || _systemId != 0) return;
  // The system holds a ref, not `this`, so it does nothing once the brain is gone.
  Ref<CameraBrain> self(this);
  _systemId = w->AddSystem(FramePhase::AfterLateUpdate, [self, w] {
    if (CameraBrain* brain = self.Get()) {
      const TimeState& t = w->time();
      brain->ManualUpdate(static_cast<float>(brain->ignoreTimeScale ? t.unscaledDeltaTime : t.deltaTime));
    }
  });
}

void CameraBrain::OnDisable() {
  if (World* w = world(); w && _systemId != 0) w->RemoveSystem(_systemId);
  _systemId = 0;
}

void CameraBrain::ManualUpdate(float deltaTime) {
  VirtualCameraBase* chosen = VirtualCameraBase::HighestPriority(world());
  VirtualCameraBase* active = _active.Get();
  if (chosen != active) {
    if (chosen && _hasOutput) {
      const std::string fromName = active ? active->gameObject()->name() : std::string();
      CameraBlendDefinition blend =
          FindCameraBlend(customBlends, fromName, chosen->gameObject()->name(), defaultBlend);
      // Interrupting a blend (or losing the old camera) starts from where the picture is now.
      _blender.Begin(_blender.IsBlending() ? nullptr : active, _output, blend);
    } else {
      // The last output is kept when no camera is left, so the next one blends from it.
      _blender.Cut();
    }
    _active = chosen;
  }
  if (!chosen) return;  // nothing live: the camera stays where it is
  // Must run before State() is read, or the blend would use last frame's state.
  chosen->UpdateCameraState(deltaTime);
  _output = _blender.Update(chosen->State(), deltaTime);
  _hasOutput = true;

  transform()->SetPositionAndRotation(_output.position, _output.rotation);
  if (Camera* camera = GetComponent<Camera>()) {
    camera->fieldOfView = _output.fieldOfView;
    camera->orthographicSize = _output.orthographicSize;
  }
}

}  // namespace engine
