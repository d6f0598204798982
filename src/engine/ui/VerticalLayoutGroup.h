#pragma once

#include "engine/data/Reflection.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Children stacked top to bottom (bottom to top with reverseArrangement).
class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  ENGINE_COMPONENT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)

  void CalculateLayoutInput(LayoutTree& tree, int node, int axis) override {
    CalcAlongAxis(tree, node, axis, true);
  }
  void SetLayout(LayoutTree& tree, int node, int axis) override {
    SetChildrenAlongAxis(tree, node, axis, true);
  }
};

}  // namespace engine
