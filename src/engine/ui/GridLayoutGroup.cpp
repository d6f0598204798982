/*
 * Sizes and places children in equal cells, in two steps per axis: CalculateLayoutInput turns the
 * child count into a number of columns or rows and reports the space they need, then SetLayout
 * writes the children's RectTransforms. The horizontal step must come first, because the flexible
 * row count is derived from the width it leaves in the node's localRect. Child positions are
 * written only in the vertical step, when both dimensions of the rectangle are known.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/LayoutTree.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHash.h"

namespace engine {

namespace {

int CountFitting(float space, float cell, float gap) {
  if (cell + gap <= 0.0f) return INT_MAX;
  float n = std::floor((space + gap + 0.001f) / (cell + gap));
  if (!std::isfinite(n)) return 1;
  // Capped before the cast, since converting a float beyond the range of int is undefined.
  return std::max(1, static_cast<int>(std::min(n, 1.0e6f)));
}

// Division rounded up: 7 children in rows of 3 need (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }

}  // namespace

void GridLayoutGroup::HashState(UiHash& h) const {
  LayoutGroup::HashState(h);
  h.Add(cellSize)
      .Add(spacing)
      .AddEnum(startCorner)
      .AddEnum(startAxis)
      .AddEnum(constraint)
      .Add(constraintCount);
}

void GridLayoutGroup::CalculateLayoutInput(LayoutTree& tree, int node, int axis) {
  const int count = tree.LayoutChildCount(node);
  // Raised to 1 so that a zero or negative constraintCount can't end up as a divisor or an empty
  // grid.
  const int fixed = std::max(1, constraintCount);
  if (axis == 0) {
    int minColumns = 1, preferredColumns = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
      minColumns = preferredColumns = fixed;
    } else if (constraint == GridConstraint::FixedRowCount) {
      minColumns = preferredColumns = CeilDiv(count, fixed);
    } else {
      // A flexible grid can shrink to one column but prefers a roughly square block: 7 children
      // give ceil(sqrt(7)) = 3 columns.
      minColumns = 1;
      preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float pad = static_cast<float>(padding.horizontal());
    SetLayoutInput(tree, node, 0, pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                   pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, 0.0f);
    return;
  }
  int minRows = 1;
  if (constraint == GridConstraint::FixedColumnCount) {
    minRows = CeilDiv(count, fixed);
  } else if (constraint == GridConstraint::FixedRowCount) {
    minRows = fixed;
  } else {
    // This is the width settled by the horizontal pass, so the rows counted here match the columns
    // that will really fit.
    float width = tree.nodes[static_cast<size_t>(node)].localRect.width;
    int cellCountX = CountFitting(width - static_cast<float>(padding.horizontal()), cellSize.x, spacing.x);
    minRows = CeilDiv(count, cellCountX);
  }
  float space = static_cast<float>(padding.vertical()) +
                (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
  SetLayoutInput(tree, node, 1, space, space, 0.0f);
}

void GridLayoutGroup::SetLayout(LayoutTree& tree, int node, int axis) {
  std::vector<int> kids;
  tree.ForEachLayoutChild(node, [&](int c) { kids.push_back(c); });
  if (axis == 0) {
    // Sizes first (both axes), positions with the vertical pass.
    for (int c : kids) {
      RectTransform* rt = tree.nodes[static_cast<size_t>(c)].rect;
      // Position 0 is only a placeholder; the vertical pass replaces it. The width has to be right
      // already, as the child's own content is laid out from it in this pass.
      SetChildAlongAxis(rt, 0, 0.0f, cellSize.x);
      SetChildAlongAxis(rt, 1, 0.0f, cellSize.y);
    }
    return;
  }
  const int count = static_cast<int>(kids.size());
  // Without children the clamps below would get an upper bound of 0 under their lower bound of 1,
  // and the modulo would divide by zero.
  if (count == 0) return;
  const Rect& r = tree.nodes[static_cast<size_t>(node)].localRect;
  const int fixed = std::max(1, constraintCount);
  int cellCountX = 1, cellCountY = 1;
  if (constraint == GridConstraint::FixedColumnCount) {
    cellCountX = fixed;
    if (count > cellCountX) cellCountY = CeilDiv(count, cellCountX);
  } else if (constraint == GridConstraint::FixedRowCount) {
    cellCountY = fixed;
    if (count > cellCountY) cellCountX = CeilDiv(count, cellCountY);
  } else {
    cellCountX = CountFitting(r.width - static_cast<float>(padding.horizontal()), cellSize.x, spacing.x);
    cellCountY = CountFitting(r.height - static_cast<float>(padding.vertical()), cellSize.y, spacing.y);
  }
  // The corner's value is read as two bits: the remainder by 2 mirrors the columns, the quotient
  // mirrors the rows.
  const int cornerX = static_cast<int>(startCorner) % 2;
  const int cornerY = static_cast<int>(startCorner) / 2;
  int cellsPerMainAxis, actualX, actualY;
  if (startAxis == GridAxis::Horizontal) {
    // The actual counts describe the block of cells in use, not all that would fit: 5 children
    // where 3 columns and 4 rows fit use 3 by 2 cells. Alignment and mirroring work on that block.
    cellsPerMainAxis = std::min(cellCountX, count);
    actualX = std::clamp(cellCountX, 1, count);
    actualY = std::clamp(cellCountY, 1, CeilDiv(count, cellsPerMainAxis));
  } else {
    cellsPerMainAxis = std::min(cellCountY, count);
    actualY = std::clamp(cellCountY, 1, count);
    actualX = std::clamp(cellCountX, 1, CeilDiv(count, cellsPerMainAxis));
  }
  glm::vec2 required(static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                     static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y);
  glm::vec2 start(StartOffset(tree, node, 0, required.x), StartOffset(tree, node, 1, required.y));
  for (int i = 0; i < count; ++i) {
    int px, py;
    if (startAxis == GridAxis::Horizontal) {
      px = i % cellsPerMainAxis;
      py = i / cellsPerMainAxis;
    } else {
      px = i / cellsPerMainAxis;
      py = i % cellsPerMainAxis;
    }
    // Mirrored within the used block: with 3 columns, child 3 falls in column 0 and moves to 3 - 1
    // - 0 = 2.
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    RectTransform* rt = tree.nodes[static_cast<size_t>(kids[static_cast<size_t>(i)])].rect;
    SetChildAlongAxis(rt, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(px), cellSize.x);
    SetChildAlongAxis(rt, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(py), cellSize.y);
  }
}

}  // namespace engine
