/*
 * Shared arithmetic for the layout groups: turns alignment and padding into a start offset, and an
 * offset from the left or top edge into RectTransform values. Derived groups report their sizes
 * with SetLayoutInput, then place children with StartOffset and SetChildAlongAxis.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutTree.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHash.h"

namespace engine {

void LayoutGroup::OnEnable() { LayoutRebuilder::MarkDirty(); }
void LayoutGroup::OnDisable() { LayoutRebuilder::MarkDirty(); }

void LayoutGroup::HashState(UiHash& h) const {
  h.Add(padding.left).Add(padding.right).Add(padding.top).Add(padding.bottom).AddEnum(childAlignment);
}

// Reads the alignment as a 3 by 3 grid stored row by row: value 5 is column 2, row 1, giving 1 on
// x and 0.5 on y. Values out of range count as 0.
float LayoutGroup::AlignmentOnAxis(int axis) const {
  int a = static_cast<int>(childAlignment);
  if (a < 0 || a > 8) a = 0;
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Width 300, padding 10 left and 20 right and a block of 150 leave a surplus of 120, so at
// alignment 0.5 the block starts at 10 + 60 = 70. A negative surplus shifts it the other way, so a
// centred block overflows both sides equally.
float LayoutGroup::StartOffset(const LayoutTree& tree, int node, int axis, float requiredSpace) const {
  float required = requiredSpace + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  float available = tree.nodes[static_cast<size_t>(node)].localRect.size()[axis];
  float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

// Both anchors are set to the same edge, which makes sizeDelta the actual size. Positions count
// downwards from the top while y points up, hence the signs: pos 10, size 50 and pivot 0.5 give 35
// on x but -35 on y.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  if (!child) return;
  child->anchorMin[axis] = axis == 0 ? 0.0f : 1.0f;
  child->anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
  child->sizeDelta[axis] = size;
  child->anchoredPosition[axis] =
      axis == 0 ? pos + size * child->pivot[axis] : -pos - size * (1.0f - child->pivot[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
  if (!child) return;
  SetChildAlongAxis(child, axis, pos, child->sizeDelta[axis]);
}

void LayoutGroup::SetLayoutInput(LayoutTree& tree, int node, int axis, float min, float preferred,
                                 float flexible) {
  LayoutNode& n = tree.nodes[static_cast<size_t>(node)];
  n.minSize[axis] = min;
  n.preferredSize[axis] = preferred;
  n.flexibleSize[axis] = flexible;
}

}  // namespace engine
