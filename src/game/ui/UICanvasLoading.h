#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/Reflection.h"
#include "engine/tasks/Task.h"

namespace game {

// The full-screen loading overlay the layer manager owns (UICanvasController::layerLoading); not a
// stacked layer. Shown and hidden through the manager (ShowLoading, HideLoading,
// IsLayerLoadingActive). data/ui/layers/LOADING.json is its template.
class UICanvasLoading : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(UICanvasLoading, engine::Behaviour)

  // Seconds of game time after which an auto-hiding overlay asks the manager to hide it.
  static constexpr double kAutoHideSeconds = 60.0;

  // Activates the overlay; with autoHide, hides it again after 60 s of scaled game time (which
  // stands still while the game's time scale is 0).
  void ShowLoading(bool autoHide);
  // Ends every pending auto-hide (an earlier one can never fire later) and deactivates the overlay.
  void HideLoading();

 private:
  engine::Task AutoHide();
};

}  // namespace game
