#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/data/Reflection.h"
#include "engine/ui/UiTypes.h"

namespace engine {

// Sets the scale factor of the root canvas on its object (screen canvases only).
//   ConstantPixelSize    scaleFactor as authored
//   ScaleWithScreenSize  the screen compared with referenceResolution (1080 x 1920):
//     MatchWidthOrHeight  2 ^ lerp(log2(w / refW), log2(h / refH), matchWidthOrHeight)
//     Expand              min(w / refW, h / refH) (the whole reference area stays visible)
//     Shrink              max(w / refW, h / refH)
class CanvasScaler final : public Behaviour {
 public:
  ENGINE_COMPONENT(CanvasScaler, Behaviour)
  static void Reflect(TypeBuilder<CanvasScaler>& t) {
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor);
  }

  // ---- authored fields
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;  // 0 = width, 1 = height (clamped)
  float scaleFactor = 1.0f;         // ConstantPixelSize only

  // The factor for a screen of this size (bad values give 1).
  float ComputeScaleFactor(float screenWidth, float screenHeight) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
