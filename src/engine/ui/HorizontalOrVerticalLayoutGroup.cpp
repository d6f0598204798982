/*
 * Lays out children in a row or a column with one shared algorithm, where isVertical and the axis
 * together decide whether sizes are added up or overlaid. CalcAlongAxis reports the group's min,
 * preferred and flexible totals to its node, and SetChildrenAlongAxis later reads them back from
 * there to divide the real size. The first must therefore have run for an axis before the second.
 * Both gather the children into _scratch and measure them with ChildSizes, so they agree on order
 * and sizes.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutTree.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHash.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::HashState(UiHash& h) const {
  LayoutGroup::HashState(h);
  h.Add(spacing).Add(childControlWidth).Add(childControlHeight).Add(childForceExpandWidth);
  h.Add(childForceExpandHeight).Add(reverseArrangement);
}

// Refills the shared buffer, so the list is valid only until the next call on this group.
// Reversing it here is enough to reverse the arrangement, as both passes walk this list.
void HorizontalOrVerticalLayoutGroup::CollectChildren(const LayoutTree& tree, int node) const {
  _scratch.clear();
  tree.ForEachLayoutChild(node, [&](int c) { _scratch.push_back(c); });
  if (reverseArrangement) std::reverse(_scratch.begin(), _scratch.end());
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(const LayoutTree& tree, int child, int axis,
                                                 bool controlSize, bool forceExpand, float& min,
                                                 float& preferred, float& flexible) const {
  const LayoutNode& c = tree.nodes[static_cast<size_t>(child)];
  if (controlSize) {
    min = c.minSize[axis];
    preferred = c.preferredSize[axis];
    flexible = c.flexibleSize[axis];
  } else {
    // A child whose size isn't controlled counts with its present sizeDelta as both min and
    // preferred, so it can neither shrink nor grow.
    min = c.rect->sizeDelta[axis];
    preferred = min;
    flexible = 0.0f;
  }
  if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(LayoutTree& tree, int node, int axis, bool isVertical) {
  const float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
  // True on the cross axis: vertical for a row, horizontal for a column.
  const bool alongOtherAxis = isVertical != (axis == 1);
  CollectChildren(tree, node);
  for (int child : _scratch) {
    float mn, pref, flex;
    ChildSizes(tree, child, axis, controlSize, forceExpand, mn, pref, flex);
    if (alongOtherAxis) {
      // On the cross axis the children lie side by side, so the largest one decides. With padding
      // 20 and children of 50 and 70 the result is 90.
      totalMin = std::max(mn + combinedPadding, totalMin);
      totalPreferred = std::max(pref + combinedPadding, totalPreferred);
      totalFlexible = std::max(flex, totalFlexible);
    } else {
      // Along the main axis sizes add up, with one spacing too many that is taken off after the
      // loop: padding 20, children 50 and 70 and spacing 10 give 20 + 60 + 80 - 10 = 150.
      totalMin += mn + spacing;
      totalPreferred += pref + spacing;
      totalFlexible += flex;
    }
  }
  if (!alongOtherAxis && !_scratch.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInput(tree, node, axis, totalMin, totalPreferred, totalFlexible);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(LayoutTree& tree, int node, int axis,
                                                           bool isVertical) {
  const LayoutNode& self = tree.nodes[static_cast<size_t>(node)];
  const float size = self.localRect.size()[axis];
  const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  const float alignmentOnAxis = AlignmentOnAxis(axis);
  const bool alongOtherAxis = isVertical != (axis == 1);
  const float axisPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  CollectChildren(tree, node);
  if (alongOtherAxis) {
    const float innerSize = size - axisPadding;
    for (int child : _scratch) {
      RectTransform* rt = tree.nodes[static_cast<size_t>(child)].rect;
      float mn, pref, flex;
      ChildSizes(tree, child, axis, controlSize, forceExpand, mn, pref, flex);
      // A flexible child may fill the inner size, any other stops at its preferred size, and none
      // goes below its min. In a group of 200 with padding 20, a child with min 30 and preferred
      // 80 gets 80, or 180 when flexible. The inner max keeps the upper bound from falling below
      // the lower one.
      float required = std::clamp(innerSize, mn, std::max(mn, flex > 0.0f ? size : pref));
      float start = StartOffset(tree, node, axis, required);
      if (controlSize) {
        SetChildAlongAxis(rt, axis, start, required);
      } else {
        // The child keeps its size and is aligned within its slot: 80 in a slot of 180 at
        // alignment 0.5 moves by 50.
        float offsetInCell = (required - rt->sizeDelta[axis]) * alignmentOnAxis;
        SetChildAlongAxis(rt, axis, start + offsetInCell);
      }
    }
    return;
  }
  float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
  float itemFlexibleMultiplier = 0.0f;
  // These totals come from the node, not from a new sum, so the overrides of a LayoutElement on
  // the group count here too.
  const float totalMin = self.minSize[axis], totalPreferred = self.preferredSize[axis];
  const float totalFlexible = self.flexibleSize[axis];
  const float surplus = size - totalPreferred;
  if (surplus > 0.0f) {
    // Space beyond the preferred total either moves the whole row by the alignment or is shared
    // out. A surplus of 100 over a flexible total of 2 adds 50 per unit. Padding is taken off the
    // total because StartOffset adds it again.
    if (totalFlexible == 0.0f)
      pos = StartOffset(tree, node, axis, totalPreferred - axisPadding);
    else
      itemFlexibleMultiplier = surplus / totalFlexible;
  }
  float minMaxLerp = 0.0f;
  // Between min and preferred all children grow by the same fraction: size 150 with totals 100 and
  // 200 gives 0.5, so a child with min 40 and preferred 100 gets 70. Below the min total the
  // fraction stays 0 and the row overflows. Equal totals are skipped to avoid dividing by zero.
  if (totalMin != totalPreferred)
    minMaxLerp = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
  for (int child : _scratch) {
    RectTransform* rt = tree.nodes[static_cast<size_t>(child)].rect;
    float mn, pref, flex;
    ChildSizes(tree, child, axis, controlSize, forceExpand, mn, pref, flex);
    float childSize = mn + (pref - mn) * minMaxLerp;
    childSize += flex * itemFlexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(rt, axis, pos, childSize);
    } else {
      float offsetInCell = (childSize - rt->sizeDelta[axis]) * alignmentOnAxis;
      SetChildAlongAxis(rt, axis, pos + offsetInCell);
    }
    pos += childSize + spacing;
  }
}

}  // namespace engine
