#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/Reflection.h"

namespace engine {

class UiHash;

// Overrides the sizes a layout group or fitter reads for this object. A value below 0 leaves the
// one from the object's graphic or layout group. ignoreLayout takes the object out of its
// parent's layout group altogether (it keeps its own RectTransform values).
class LayoutElement final : public Behaviour {
 public:
  ENGINE_COMPONENT(LayoutElement, Behaviour)
  static void Reflect(TypeBuilder<LayoutElement>& t) {
    t.Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight);
  }

  // ---- authored fields
  bool ignoreLayout = false;
  float minWidth = -1.0f;
  float minHeight = -1.0f;
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
  float flexibleWidth = -1.0f;
  float flexibleHeight = -1.0f;

  void OnEnable() override;
  void OnDisable() override;
  void HashState(UiHash& h) const;
};

}  // namespace engine
