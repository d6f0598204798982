#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/Reflection.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class UiHash;

// Sizes its own rectangle to its content on the chosen axes: the min or preferred size its
// graphic (a Text: the text's size) or layout group reports (sizeDelta is set for the current
// anchors). Unconstrained leaves the axis alone.
class ContentSizeFitter final : public Behaviour {
 public:
  ENGINE_COMPONENT(ContentSizeFitter, Behaviour)
  static void Reflect(TypeBuilder<ContentSizeFitter>& t) {
    t.Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
  }

  // ---- authored fields
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void OnEnable() override;
  void OnDisable() override;
  void HashState(UiHash& h) const;
};

}  // namespace engine
