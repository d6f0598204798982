#pragma once

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/camera/CameraBlender.h"
#include "engine/camera/VirtualCameraBase.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"

namespace engine {

// One rule of a StateDrivenCamera: the child camera to use while the animator is in `state`
// (a state name), or while the bool parameter `parameter` is true. An instruction with neither
// always matches (a fallback at the end of the list).
struct StateDrivenCameraInstruction {
  ENGINE_STRUCT(StateDrivenCameraInstruction)
  static void Reflect(TypeBuilder<StateDrivenCameraInstruction>& t) {
    t.Field("state", &StateDrivenCameraInstruction::state)
        .Field("parameter", &StateDrivenCameraInstruction::parameter)
        .Field("_camera", &StateDrivenCameraInstruction::_camera);
  }
  std::string state;
  std::string parameter;
  Ref<VirtualCameraBase> _camera;
};

// A virtual camera that switches between child virtual cameras (cameras on its child objects)
// following an Animator: the first instruction that matches the animator's state (the state
// being faded to, during a cross-fade) or bool parameter picks the live child; if none matches,
// the first instruction's camera. Switches blend over the time of the matching custom blend (by
// the child cameras' object names, "*" for any) or the default blend. Children without a follow
// or look-at target use this camera's.
//
// The game's normal / zoom / skin-shop views: an animator controller with states "Normal", "Zoom",
// "Skin" and any-state transitions on the bools "IsZoom" and "IsSkin", with instructions
// Normal → the normal camera, Zoom → the zoomed camera, Skin → the shop camera; or, without
// states, instructions {parameter "IsSkin"}, {parameter "IsZoom"}, {} (fallback: normal).
class StateDrivenCamera : public VirtualCameraBase {
 public:
  ENGINE_COMPONENT(StateDrivenCamera, VirtualCameraBase)
  static void Reflect(TypeBuilder<StateDrivenCamera>& t) {
    t.Field("_animatedTarget", &StateDrivenCamera::_animatedTarget)
        .Field("instructions", &StateDrivenCamera::instructions)
        .Field("defaultBlend", &StateDrivenCamera::defaultBlend)
        .Field("customBlends", &StateDrivenCamera::customBlends);
  }

  // ---- authored fields
  Ref<Animator> _animatedTarget;
  std::vector<StateDrivenCameraInstruction> instructions;
  CameraBlendDefinition defaultBlend{CameraBlendStyle::EaseInOut, 0.5f};
  std::vector<CameraCustomBlend> customBlends;

  VirtualCameraBase* LiveChild() const override { return _live.Get(); }
  bool IsBlending() const { return _blender.IsBlending(); }

 protected:
  void ComputeState(float deltaTime, bool continuous) override;

 private:
  VirtualCameraBase* ChooseChild() const;

  Ref<VirtualCameraBase> _live;
  CameraBlender _blender;
  bool _hasOutput = false;
};

}  // namespace engine
