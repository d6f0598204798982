#pragma once

#include <cstdint>

namespace engine {

class LayoutTree;
class RectTransform;

// Runs layouts. A layout covers the whole tree under a top-most RectTransform:
//   1. children's min/preferred/flexible widths (layout groups from their children, graphics,
//      LayoutElement overrides), bottom up;
//   2. widths top down: each object's content size fitter, its rectangle, then its layout group
//      placing its children;
//   3. and 4. the same for heights (a Text's preferred height uses the width from step 2);
//   5. final rectangles, the Transforms' local x/y, canvas-space matrices, clip rects, canvas
//      group alpha and flags.
// The UI world runs a layout once a frame (FramePhase::AfterLateUpdate) for each canvas whose
// objects changed, and before every pointer event; changes are found by comparing each object's
// fields, Transform and children with the last layout, and by MarkLayoutForRebuild.
class LayoutRebuilder {
 public:
  // Lays out the tree that `rect` belongs to now.
  static void ForceRebuildLayoutImmediate(RectTransform* rect);
  // Asks for a layout at the next chance (all trees are checked again).
  static void MarkLayoutForRebuild(RectTransform* rect);
  static void MarkDirty();
  // Goes up by one at each MarkDirty.
  static uint64_t version();

  // Lays out the tree of a top-most RectTransform into its LayoutTree.
  static void Rebuild(RectTransform* root);
  // True when the tree's objects changed since its last layout (or it has none).
  static bool NeedsRebuild(RectTransform* root);
  // A number for the layout running now (0 outside layouts): nothing the layout reads can change
  // during one, so components may keep values computed once per layout.
  static uint64_t currentPass();
};

}  // namespace engine
