/*
 * Chooses one child camera per update from the instruction list and passes its state through a
 * blender. ComputeState asks ChooseChild for the camera, begins a blend or a cut when the choice
 * differs from _live, then updates that child and keeps the blended result in _state.
 */
#include "engine/camera/StateDrivenCamera.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace engine {

VirtualCameraBase* StateDrivenCamera::ChooseChild() const {
  auto usable = [](VirtualCameraBase* c) { return c && c->isActiveAndEnabled(); };
  Animator* animator = _animatedTarget.Get();
  AnimatorStateInfo info;
  if (animator)
    info = animator->IsInTransition() ? animator->GetNextAnimatorStateInfo()
                                      : animator->GetCurrentAnimatorStateInfo();
  for (const StateDrivenCameraInstruction& ins : instructions) {
    VirtualCameraBase* camera = ins._camera.Get();
    // A rule whose camera is missing or disabled is passed over even if it would match, so a later
    // rule can win.
    if (!usable(camera)) continue;
    bool matches;
    // With both fields filled in, the parameter decides and the state name is not looked at.
    if (!ins.parameter.empty())
      matches = animator && animator->GetBool(ins.parameter);
    else if (!ins.state.empty())
      matches = info.IsName(ins.state);
    else
      matches = true;
    if (matches) return camera;
  }
  for (const StateDrivenCameraInstruction& ins : instructions)
    if (usable(ins._camera.Get())) return ins._camera.Get();
  return nullptr;
}

void StateDrivenCamera::ComputeState(float deltaTime, bool continuous) {
  VirtualCameraBase* chosen = ChooseChild();
  VirtualCameraBase* live = _live.Get();
  if (chosen != live) {
    // Blending needs a picture from the previous frame; the first output, or one after a gap,
    // cuts.
    if (chosen && _hasOutput && continuous) {
      const std::string fromName = live ? live->gameObject()->name() : std::string();
      CameraBlendDefinition blend =
          FindCameraBlend(customBlends, fromName, chosen->gameObject()->name(), defaultBlend);
      // Interrupting a blend (or losing the old camera) starts from where the picture is now.
      _blender.Begin(_blender.IsBlending() ? nullptr : live, _state, blend);
    } else {
      _blender.Cut();
    }
    _live = chosen;
  }
  if (!chosen) return;  // no usable child: keep the last state
  chosen->UpdateCameraState(deltaTime);
  _state = _blender.Update(chosen->State(), deltaTime);
  _hasOutput = true;
}

}  // namespace engine
