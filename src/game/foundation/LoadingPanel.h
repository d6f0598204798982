#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace game {

// The full-screen panel shown while a scene loads: a canvas group that fades the whole panel and
// a filled image that shows the load progress. It lives under the root object, so it stays up
// across the scene change it covers.
class LoadingPanel : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(LoadingPanel, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<LoadingPanel>& t) { t.Field("imgFill", &LoadingPanel::imgFill); }

  // How long each fade takes (default ease).
  static constexpr float kFadeSeconds = 0.35f;

  // Taken from the panel's own object by Init.
  engine::Ref<engine::CanvasGroup> canvasGroup;
  // ---- authored: the progress bar (its fill amount 0..1 is the progress)
  engine::Ref<engine::Image> imgFill;

  // Takes the canvas group of the panel's own object.
  void Init();
  // Fill amount of the progress bar = value (clamped to 0..1).
  void UpdateProcess(float value);
  // Activates the panel's object, then fades the group's alpha to 1.
  void FadeIn();
  // Fades the group's alpha to 0 and deactivates the object when that fade completes.
  // A FadeIn started meanwhile ends this fade, so it never hides a panel that was shown again.
  void FadeOut();

  bool IsFading() const { return _fade.IsActive(); }

 private:
  engine::TweenHandle _fade;
};

}  // namespace game
