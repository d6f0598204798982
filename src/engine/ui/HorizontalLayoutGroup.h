#pragma once

#include "engine/data/Reflection.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Children side by side, left to right (right to left with reverseArrangement).
class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  ENGINE_COMPONENT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)

  void CalculateLayoutInput(LayoutTree& tree, int node, int axis) override {
    CalcAlongAxis(tree, node, axis, false);
  }
  void SetLayout(LayoutTree& tree, int node, int axis) override {
    SetChildrenAlongAxis(tree, node, axis, false);
  }
};

}  // namespace engine
