#pragma once

#include "engine/data/Reflection.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// A row or a column of children with `spacing` between them. On the axes it controls
// (childControlWidth/Height) it sizes the children between their min and preferred size and
// shares the space left over by their flexible sizes; childForceExpand makes every child
// flexible (at least 1). On the other axes the children keep their size and are only placed.
// Without flexible children the row is aligned by childAlignment.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  ENGINE_COMPONENT(HorizontalOrVerticalLayoutGroup, LayoutGroup)
  static void Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t) {
    t.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
  }

  // ---- authored fields
  float spacing = 0.0f;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool reverseArrangement = false;

  void HashState(UiHash& h) const override;

 protected:
  void CalcAlongAxis(LayoutTree& tree, int node, int axis, bool isVertical);
  void SetChildrenAlongAxis(LayoutTree& tree, int node, int axis, bool isVertical);

 private:
  void ChildSizes(const LayoutTree& tree, int child, int axis, bool controlSize, bool forceExpand, float& min,
                  float& preferred, float& flexible) const;
  void CollectChildren(const LayoutTree& tree, int node) const;
  mutable std::vector<int> _scratch;
};

}  // namespace engine
