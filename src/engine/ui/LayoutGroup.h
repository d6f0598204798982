#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/Reflection.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class LayoutTree;
class RectTransform;
class UiHash;

// Base of the layout groups: places the object's layout children (active child objects with a
// RectTransform and no LayoutElement.ignoreLayout) inside its rectangle less the padding. A group
// drives its children's anchors (upper left), sizeDelta and anchoredPosition on the axes it
// controls; it also tells its own parent and fitter its min/preferred/flexible size.
class LayoutGroup : public Behaviour {
 public:
  ENGINE_COMPONENT(LayoutGroup, Behaviour)
  static void Reflect(TypeBuilder<LayoutGroup>& t) {
    t.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
  }

  // ---- authored fields
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // ---- used by the layout (axis 0 = horizontal, 1 = vertical)
  // Fills the node's min/preferred/flexible size on the axis from its children's.
  virtual void CalculateLayoutInput(LayoutTree& tree, int node, int axis) = 0;
  // Places the children on the axis inside the node's rectangle.
  virtual void SetLayout(LayoutTree& tree, int node, int axis) = 0;

  void OnEnable() override;
  void OnDisable() override;
  virtual void HashState(UiHash& h) const;

 protected:
  // 0 / 0.5 / 1 for the alignment on the axis (y: 0 = top).
  float AlignmentOnAxis(int axis) const;
  // Where a block of `requiredSpace` (without padding) starts on the axis, from the left / top edge.
  float StartOffset(const LayoutTree& tree, int node, int axis, float requiredSpace) const;
  // Puts a child at `pos` from the parent's left / top edge (upper-left anchors), sized on the axis.
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
  static void SetLayoutInput(LayoutTree& tree, int node, int axis, float min, float preferred,
                             float flexible);
};

}  // namespace engine
