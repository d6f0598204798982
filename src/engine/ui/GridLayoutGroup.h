#pragma once

#include <glm/glm.hpp>

#include "engine/data/Reflection.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a grid of equal cells (cellSize, with spacing between cells), filled from
// startCorner along startAxis. The number of columns (or rows) is what fits in the rectangle, or
// fixed by constraint + constraintCount. The block of used cells is aligned by childAlignment.
class GridLayoutGroup final : public LayoutGroup {
 public:
  ENGINE_COMPONENT(GridLayoutGroup, LayoutGroup)
  static void Reflect(TypeBuilder<GridLayoutGroup>& t) {
    t.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
  }

  // ---- authored fields
  glm::vec2 cellSize{100.0f, 100.0f};
  glm::vec2 spacing{0.0f, 0.0f};
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;  // at least 1

  void CalculateLayoutInput(LayoutTree& tree, int node, int axis) override;
  void SetLayout(LayoutTree& tree, int node, int axis) override;
  void HashState(UiHash& h) const override;
};

}  // namespace engine
