/*
 * Computes the canvas scale factor for a given screen size, and marks the layout dirty when the
 * component is switched on or off.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/LayoutRebuilder.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
  auto good = [](float v) { return std::isfinite(v) && v > 0.0f; };
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return good(scaleFactor) ? scaleFactor : 1.0f;
  if (!good(screenWidth) || !good(screenHeight) || !good(referenceResolution.x) ||
      !good(referenceResolution.y))
    return 1.0f;
  const float rx = screenWidth / referenceResolution.x;
  const float ry = screenHeight / referenceResolution.y;
  float s = 1.0f;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand: s = std::min(rx, ry); break;
    case ScreenMatchMode::Shrink: s = std::max(rx, ry); break;
    default: {
      float m = std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.0f;
      // Averaging the logarithms lets opposite ratios cancel out: rx = 2 and ry = 0.5 with m = 0.5
      // give 1 * 0.5 + -1 * 0.5 = 0, so s = 1, where a plain average would give 1.25.
      float logWeighted = std::log2(rx) * (1.0f - m) + std::log2(ry) * m;
      s = std::exp2(logWeighted);
      break;
    }
  }
  return good(s) ? s : 1.0f;
}

void CanvasScaler::OnEnable() { LayoutRebuilder::MarkDirty(); }
void CanvasScaler::OnDisable() { LayoutRebuilder::MarkDirty(); }

}  // namespace engine
