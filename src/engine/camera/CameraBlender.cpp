/*
 * Chooses the blend for a change of camera and mixes the two pictures over time. Begin sets the
 * blend up, then one Update per frame advances it and returns the output until the duration is
 * reached.
 */
#include "engine/camera/CameraBlender.h"

#include <algorithm>

#include "engine/camera/VirtualCameraBase.h"

namespace engine {

CameraBlendDefinition FindCameraBlend(const std::vector<CameraCustomBlend>& blends, const std::string& from,
                                      const std::string& to, const CameraBlendDefinition& fallback) {
  auto any = [](const std::string& s) { return s == "*" || s == "**ANY CAMERA**"; };
  // Separate passes make an exact pair win over a wildcard wherever they stand in the list; within
  // a pass the first entry wins.
  for (const CameraCustomBlend& b : blends)
    if (b.from == from && b.to == to) return b.blend;
  for (const CameraCustomBlend& b : blends)
    if (any(b.from) && b.to == to) return b.blend;
  for (const CameraCustomBlend& b : blends)
    if (b.from == from && any(b.to)) return b.blend;
  return fallback;
}

void CameraBlender::Begin(VirtualCameraBase* from, const CameraState& fromState,
                          const CameraBlendDefinition& blend) {
  _from = from;
  _fromState = fromState;
  _style = blend.style;
  _duration = blend.time;
  _elapsed = 0.0f;
  // A zero time counts as a cut, which also keeps Weight from dividing by zero.
  _active = blend.style != CameraBlendStyle::Cut && blend.time > 0.0f;
  _fresh = true;
}

float CameraBlender::Weight() const {
  if (!_active) return 1.0f;
  float t = std::clamp(_elapsed / _duration, 0.0f, 1.0f);
  if (_style == CameraBlendStyle::Linear) return t;
  // Smoothstep: a quarter of the way through, the weight is 0.0625 * 2.5 = 0.156.
  return t * t * (3.0f - 2.0f * t);
}

CameraState CameraBlender::Update(const CameraState& to, float deltaTime) {
  if (!_active) return to;
  if (_fresh)
    _fresh = false;
  else
    _elapsed += std::max(0.0f, deltaTime);
  if (VirtualCameraBase* from = _from.Get(); from && from->isActiveAndEnabled()) {
    from->UpdateCameraState(deltaTime);
    // Saved each frame, so the blend can go on from the last state if the outgoing camera is
    // disabled.
    _fromState = from->State();
  }
  if (_elapsed + 1e-5f >= _duration) {  // float steps of 1/60 s may sum a hair short
    _active = false;
    _from.Reset();
    return to;
  }
  return CameraState::Lerp(_fromState, to, Weight());
}

}  // namespace engine
