#pragma once

#include <vector>

#include "engine/camera/CameraBlender.h"
#include "engine/camera/CameraState.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"

namespace engine {

class VirtualCameraBase;

// Sits on the real camera and, every frame in FramePhase::AfterLateUpdate (after everything
// moved), puts it where the live virtual camera wants it: the enabled top-level virtual camera
// with the highest priority. When that changes, it blends from the current picture over the time
// of the matching custom blend (by the virtual cameras' object names, "*" for any) or the
// default blend. The first live camera is cut to. The lens (field of view, orthographic size)
// goes to the Camera on the same object.
//
// To change what the main camera follows:
//   Camera::main()->GetComponent<CameraBrain>()->ActiveVirtualCamera()->SetFollow(player);
// (on a StateDrivenCamera this sets the target its children inherit).
class CameraBrain : public Behaviour {
 public:
  ENGINE_COMPONENT(CameraBrain, Behaviour)
  static void Reflect(TypeBuilder<CameraBrain>& t) {
    t.Field("defaultBlend", &CameraBrain::defaultBlend)
        .Field("customBlends", &CameraBrain::customBlends)
        .Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale);
  }

  // ---- authored fields
  CameraBlendDefinition defaultBlend{CameraBlendStyle::EaseInOut, 2.0f};
  std::vector<CameraCustomBlend> customBlends;
  bool ignoreTimeScale = false;

  VirtualCameraBase* ActiveVirtualCamera() const { return _active.Get(); }
  bool IsBlending() const { return _blender.IsBlending(); }
  const CameraBlender& blender() const { return _blender; }
  const CameraState& output() const { return _output; }

  // One frame of the rig; the frame calls it, tools may too.
  void ManualUpdate(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<VirtualCameraBase> _active;
  CameraBlender _blender;
  CameraState _output;
  bool _hasOutput = false;
  int _systemId = 0;
};

}  // namespace engine
