#pragma once

#include <string>
#include <vector>

#include "engine/camera/CameraState.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"

namespace engine {

class VirtualCameraBase;

enum class CameraBlendStyle {
  Cut,        // no blend
  EaseInOut,  // smoothstep: slow, faster, slow
  Linear,
};

struct CameraBlendDefinition {
  ENGINE_STRUCT(CameraBlendDefinition)
  static void Reflect(TypeBuilder<CameraBlendDefinition>& t) {
    t.Field("style", &CameraBlendDefinition::style).Field("time", &CameraBlendDefinition::time);
  }
  CameraBlendStyle style = CameraBlendStyle::EaseInOut;
  float time = 2.0f;  // seconds
};

// A blend for one pair of cameras, by their game objects' names; "*" matches any camera.
struct CameraCustomBlend {
  ENGINE_STRUCT(CameraCustomBlend)
  static void Reflect(TypeBuilder<CameraCustomBlend>& t) {
    t.Field("from", &CameraCustomBlend::from)
        .Field("to", &CameraCustomBlend::to)
        .Field("blend", &CameraCustomBlend::blend);
  }
  std::string from;
  std::string to;
  CameraBlendDefinition blend;
};

// The blend for going from `from` to `to`: the first exact pair, else "*" → to, else from → "*",
// else the fallback.
CameraBlendDefinition FindCameraBlend(const std::vector<CameraCustomBlend>& blends, const std::string& from,
                                      const std::string& to, const CameraBlendDefinition& fallback);

// Blends from the output a camera rig had when its live camera changed to the new live camera.
// While the outgoing camera is still active it keeps being updated, so a moving camera keeps
// moving during the blend; once it is gone (or when a blend interrupts a blend) the blend starts
// from a frozen copy of the last output.
class CameraBlender {
 public:
  // `from` may be null; then the blend starts from `fromState` as it is.
  void Begin(VirtualCameraBase* from, const CameraState& fromState, const CameraBlendDefinition& blend);
  void Cut() { _active = false; }
  bool IsBlending() const { return _active; }
  // 0..1 (eased), 1 when not blending.
  float Weight() const;
  float elapsed() const { return _elapsed; }
  float duration() const { return _duration; }

  // The output for this frame, given the incoming camera's state. The frame a blend begins gives
  // the outgoing state; each later frame advances it by deltaTime.
  CameraState Update(const CameraState& to, float deltaTime);

 private:
  Ref<VirtualCameraBase> _from;
  CameraState _fromState;
  CameraBlendStyle _style = CameraBlendStyle::EaseInOut;
  float _duration = 0.0f;
  float _elapsed = 0.0f;
  bool _active = false;
  bool _fresh = false;
};

}  // namespace engine
