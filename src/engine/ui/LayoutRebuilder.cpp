/*
 * Runs the layout of one UI tree and decides when it has to run again. Rebuild flattens the
 * RectTransforms below a root into an array in pre-order, then handles the horizontal and the
 * vertical axis in turn: CalcInput collects sizes from the leaves up, and SetPass hands out
 * rectangles from the root down. After the vertical pass each node also gets its Transform
 * position, its canvas-space state and a hash of its inputs. NeedsRebuild compares these records
 * with the live objects, while the global version lets MarkDirty outdate all trees at once.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutTree.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiHash.h"

namespace engine {

namespace {

// Raised by each dirty mark; a tree built at another version is out of date.
uint64_t gVersion = 1;
bool gInRebuild = false;
// Zero outside a rebuild. During one it holds a number from gPassCounter, so two passes can be
// told apart.
uint64_t gPass = 0;
uint64_t gPassCounter = 0;

bool On(const Behaviour* b) { return b && b->isActiveAndEnabled(); }

// An exact comparison: a rotation that is only close to identity takes the general path.
bool IsIdentity(const glm::quat& q) { return q.w == 1.0f && q.x == 0.0f && q.y == 0.0f && q.z == 0.0f; }

// Builds the 2D matrix from scale, rotation and the given position, dropping z. Scale 2 at
// position (10, 5) takes the point (3, 4) to (16, 13). A rotation out of the plane shows up as a
// shortened axis.
glm::mat3 LocalMatrix(const Transform* t, const glm::vec2& position) {
  const glm::vec3& s = t->localScale();
  const glm::quat& q = t->localRotation();
  glm::mat3 m(1.0f);
  if (IsIdentity(q)) {
    m[0] = glm::vec3(s.x, 0.0f, 0.0f);
    m[1] = glm::vec3(0.0f, s.y, 0.0f);
  } else {
    glm::mat3 r = glm::mat3_cast(q);
    m[0] = glm::vec3(r[0].x * s.x, r[0].y * s.x, 0.0f);
    m[1] = glm::vec3(r[1].x * s.y, r[1].y * s.y, 0.0f);
  }
  m[2] = glm::vec3(position, 1.0f);
  return m;
}

// Sums up what the layout read from a node's components. The enabled flags are included so that
// switching a component changes the hash even when its fields stay the same. A field that affects
// layout has to be part of this hash, or writing it directly goes unnoticed until something else
// triggers a rebuild.
uint64_t NodeHash(const RectTransform* rt, const RectTransform::Parts& p) {
  UiHash h;
  rt->HashState(h);
  if (p.graphic) {
    h.Add(p.graphic->enabled());
    p.graphic->HashState(h);
  }
  if (p.layoutGroup) {
    h.Add(p.layoutGroup->enabled());
    p.layoutGroup->HashState(h);
  }
  if (p.fitter) {
    h.Add(p.fitter->enabled());
    p.fitter->HashState(h);
  }
  if (p.layoutElement) {
    h.Add(p.layoutElement->enabled());
    p.layoutElement->HashState(h);
  }
  if (p.canvas) {
    h.Add(p.canvas->enabled());
    p.canvas->HashState(h);
  }
  if (p.scaler) {
    h.Add(p.scaler->enabled());
    h.AddEnum(p.scaler->uiScaleMode).Add(p.scaler->referenceResolution).AddEnum(p.scaler->screenMatchMode);
    h.Add(p.scaler->matchWidthOrHeight).Add(p.scaler->scaleFactor);
  }
  if (p.canvasGroup) {
    h.Add(p.canvasGroup->enabled());
    p.canvasGroup->HashState(h);
  }
  if (p.mask) h.Add(p.mask->enabled());
  if (p.raycaster) h.Add(p.raycaster->enabled());
  return h.value();
}

// A root that the screen sizes: a canvas in a screen mode.
bool ScreenDriven(const RectTransform::Parts& p) {
  return p.canvas && p.canvas->enabled() && p.canvas->renderMode != RenderMode::WorldSpace;
}

// Fills the tree in pre-order with an explicit stack. Parents always get a lower index than their
// children, which is what lets CalcInput run backwards and SetPass forwards over the array.
void Flatten(LayoutTree& tree, RectTransform* root) {
  tree.nodes.clear();
  tree.children.clear();
  struct Item {
    RectTransform* rt;
    int parent;
    int depth;
  };
  std::vector<Item> stack;
  stack.push_back({root, -1, 0});
  while (!stack.empty()) {
    Item item = stack.back();
    stack.pop_back();
    RectTransform* rt = item.rt;
    int index = static_cast<int>(tree.nodes.size());
    LayoutNode& node = tree.nodes.emplace_back();
    node.rect = rt;
    node.id = rt->GetInstanceId();
    node.transform = rt->transform();
    node.parts = rt->RefreshParts();
    node.parent = item.parent;
    node.depth = item.depth;
    // Someone moved the Transform since the last layout (a tween, game code): the move is kept
    // as a change of anchoredPosition.
    if (item.parent >= 0 && rt->hasWrittenPosition()) {
      glm::vec2 now(node.transform->localPosition());
      if (now != rt->writtenPosition()) {
        rt->anchoredPosition += now - rt->writtenPosition();
        rt->SetWrittenPosition(now);
      }
    }
    const std::vector<RectTransform*>& kids = rt->RefreshChildren();
    node.childSig = rt->childSignature();
    // Pushed last to first, so that the first sibling is popped next and sibling order is kept.
    for (size_t i = kids.size(); i-- > 0;) stack.push_back({kids[i], index, item.depth + 1});
  }
  // Child ranges: count, then fill in pre-order (which keeps sibling order).
  const int n = static_cast<int>(tree.nodes.size());
  // If the root has children 1 and 3, and node 1 has child 2, the counts are 2, 1, 0, 0, the
  // ranges begin at 0, 2, 3, 3 and the child list becomes 1, 3, 2. The counts are reset in between
  // because the last loop uses them as write positions.
  for (int i = 1; i < n; ++i)
    tree.nodes[static_cast<size_t>(tree.nodes[static_cast<size_t>(i)].parent)].childCount++;
  int offset = 0;
  for (int i = 0; i < n; ++i) {
    LayoutNode& node = tree.nodes[static_cast<size_t>(i)];
    node.childBegin = offset;
    offset += node.childCount;
    node.childCount = 0;
  }
  tree.children.assign(static_cast<size_t>(offset), 0);
  for (int i = 1; i < n; ++i) {
    LayoutNode& parent = tree.nodes[static_cast<size_t>(tree.nodes[static_cast<size_t>(i)].parent)];
    tree.children[static_cast<size_t>(parent.childBegin + parent.childCount++)] = i;
  }
}

void CalcInput(LayoutTree& tree, int axis) {
  // Backwards, so a group finds the sizes of its children finished.
  for (int i = static_cast<int>(tree.nodes.size()) - 1; i >= 0; --i) {
    LayoutNode& node = tree.nodes[static_cast<size_t>(i)];
    const RectTransform::Parts& p = node.parts;
    node.minSize[axis] = 0.0f;
    node.preferredSize[axis] = 0.0f;
    node.flexibleSize[axis] = 0.0f;
    if (On(p.layoutGroup)) p.layoutGroup->CalculateLayoutInput(tree, i, axis);
    float mn = node.minSize[axis], pref = node.preferredSize[axis], flex = node.flexibleSize[axis];
    // Graphic and group on one object both count, and the larger request wins. The vertical pass
    // can ask for a height by width because the horizontal SetPass has already settled
    // localRect.width.
    if (On(p.graphic)) {
      mn = std::max(mn, axis == 0 ? p.graphic->minWidth() : p.graphic->minHeight());
      pref = std::max(pref, axis == 0 ? p.graphic->preferredWidth()
                                      : p.graphic->preferredHeightForWidth(node.localRect.width));
    }
    node.ignoreLayout = false;
    if (On(p.layoutElement)) {
      const LayoutElement* e = p.layoutElement;
      node.ignoreLayout = e->ignoreLayout;
      float emin = axis == 0 ? e->minWidth : e->minHeight;
      float epref = axis == 0 ? e->preferredWidth : e->preferredHeight;
      float eflex = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
      // An override replaces the value instead of being combined with it, so it can also make the
      // object smaller than its content.
      if (emin >= 0.0f) mn = emin;
      if (epref >= 0.0f) pref = epref;
      if (eflex >= 0.0f) flex = eflex;
    }
    // Bad numbers are stopped here, before they spread to the parents' totals. A preferred size
    // below the min is raised to it.
    if (!std::isfinite(mn) || mn < 0.0f) mn = 0.0f;
    if (!std::isfinite(pref)) pref = 0.0f;
    if (!std::isfinite(flex) || flex < 0.0f) flex = 0.0f;
    node.minSize[axis] = mn;
    node.preferredSize[axis] = std::max(mn, pref);
    node.flexibleSize[axis] = flex;
  }
}

// Solves for the sizeDelta that yields the wanted size, since stretched anchors already contribute
// part of the parent's. For 120 in a parent of 400 with anchors 0 and 1 it is 120 - 400 = -280;
// with equal anchors it is simply 120.
void ApplyFitter(LayoutNode& node, int axis, const Rect& parentRect) {
  const ContentSizeFitter* f = node.parts.fitter;
  if (!On(f)) return;
  FitMode mode = axis == 0 ? f->horizontalFit : f->verticalFit;
  if (mode == FitMode::Unconstrained) return;
  float size = mode == FitMode::MinSize ? node.minSize[axis] : node.preferredSize[axis];
  RectTransform* rt = node.rect;
  rt->sizeDelta[axis] = size - parentRect.size()[axis] * (rt->anchorMax[axis] - rt->anchorMin[axis]);
}

// Derives what a node inherits from its parent: matrix, clip, group alpha, visibility and canvas
// indices. The parent must be finished first and the node's localRect final on both axes, so this
// runs only in the vertical pass.
void Finish(LayoutTree& tree, int i, const glm::vec2& pivotPos) {
  LayoutNode& node = tree.nodes[static_cast<size_t>(i)];
  RectTransform* rt = node.rect;
  Transform* t = node.transform;
  const RectTransform::Parts& p = node.parts;
  const bool canvasOn = p.canvas && p.canvas->enabled();
  if (node.parent < 0) {
    node.toCanvas = glm::mat3(1.0f);
    node.axisAligned = true;
    node.clipped = false;
    node.alpha = 1.0f;
    node.interactable = true;
    node.blocksRaycasts = true;
    node.visible = !p.canvas || canvasOn;
    node.sortCanvas = canvasOn ? i : -1;
    node.raycasterCanvas = -1;
    node.raycasterEnabled = false;
  } else {
    const LayoutNode& parent = tree.nodes[static_cast<size_t>(node.parent)];
    node.toCanvas = parent.toCanvas * LocalMatrix(t, pivotPos);
    node.axisAligned = parent.axisAligned && IsIdentity(t->localRotation());
    node.clipped = parent.clipped;
    node.clip = parent.clip;
    // A mask clips what lies below it, not its own node. Nested masks narrow the area by
    // intersection, and a rotated mask clips by its canvas-space bounds.
    if (On(parent.parts.mask)) {
      node.clip = parent.clipped ? parent.clip.Intersect(parent.canvasRect) : parent.canvasRect;
      node.clipped = true;
    }
    node.alpha = parent.alpha;
    node.interactable = parent.interactable;
    node.blocksRaycasts = parent.blocksRaycasts;
    node.visible = parent.visible && (!p.canvas || canvasOn);
    node.sortCanvas = parent.sortCanvas;
    // A nested canvas sorts with the one above unless it overrides sorting; without an enabled
    // canvas above, it starts its own.
    if (canvasOn && (parent.sortCanvas < 0 || p.canvas->overrideSorting)) node.sortCanvas = i;
    node.raycasterCanvas = parent.raycasterCanvas;
    node.raycasterEnabled = parent.raycasterEnabled;
  }
  if (On(p.canvasGroup)) {
    const CanvasGroup* g = p.canvasGroup;
    // Groups multiply, so two nested groups at 0.5 give 0.25. One that ignores its parents starts
    // afresh with its own values.
    float a = std::clamp(std::isfinite(g->alpha) ? g->alpha : 0.0f, 0.0f, 1.0f);
    if (g->ignoreParentGroups) {
      node.alpha = a;
      node.interactable = g->interactable;
      node.blocksRaycasts = g->blocksRaycasts;
    } else {
      node.alpha *= a;
      node.interactable = node.interactable && g->interactable;
      node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
    }
  }
  // A disabled raycaster is recorded too, so it hides the one of an outer canvas instead of
  // letting it through.
  if (canvasOn && p.raycaster) {
    node.raycasterCanvas = i;
    node.raycasterEnabled = p.raycaster->isActiveAndEnabled();
  }
  // Canvas-space bounds.
  const Rect& r = node.localRect;
  glm::vec2 c0 = glm::vec2(node.toCanvas * glm::vec3(r.xMin(), r.yMin(), 1.0f));
  // Without rotation two opposite corners are enough; min and max put them in order again when a
  // negative scale flips them. Otherwise all four corners are needed for the bounds.
  if (node.axisAligned) {
    glm::vec2 c2 = glm::vec2(node.toCanvas * glm::vec3(r.xMax(), r.yMax(), 1.0f));
    glm::vec2 lo = glm::min(c0, c2), hi = glm::max(c0, c2);
    node.canvasRect = Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
  } else {
    glm::vec2 lo = c0, hi = c0;
    const glm::vec2 others[3] = {{r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (const glm::vec2& o : others) {
      glm::vec2 c = glm::vec2(node.toCanvas * glm::vec3(o, 1.0f));
      lo = glm::min(lo, c);
      hi = glm::max(hi, c);
    }
    node.canvasRect = Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
  }
  node.localScale = t->localScale();
  node.localRotation = t->localRotation();
  // Hashed last, after the parent's group and the node's own fitter have written to the
  // RectTransform, so that the layout's own output doesn't look like a change later.
  node.stateHash = NodeHash(rt, p);
}

// Goes from parents to children: each node takes its rectangle from the parent's finished one,
// then its layout group writes the children's RectTransforms before the loop reaches them.
void SetPass(LayoutTree& tree, int axis, const Rect& screenRootRect, bool screenRoot) {
  const bool last = axis == 1;
  for (size_t i = 0; i < tree.nodes.size(); ++i) {
    LayoutNode& node = tree.nodes[i];
    RectTransform* rt = node.rect;
    glm::vec2 pivotPos(0.0f);
    if (node.parent < 0) {
      if (screenRoot) {
        // The screen fixes this size, so a fitter on such a root has no say.
        node.localRect = screenRootRect;
      } else {
        ApplyFitter(node, axis, Rect());
        node.localRect = RectTransform::ComputeRect(Rect(), rt->anchorMin, rt->anchorMax, rt->pivot,
                                                    rt->sizeDelta, rt->anchoredPosition);
      }
    } else {
      const Rect& parentRect = tree.nodes[static_cast<size_t>(node.parent)].localRect;
      ApplyFitter(node, axis, parentRect);
      node.localRect = RectTransform::ComputeRect(parentRect, rt->anchorMin, rt->anchorMax, rt->pivot,
                                                  rt->sizeDelta, rt->anchoredPosition, &pivotPos);
    }
    if (On(node.parts.layoutGroup)) node.parts.layoutGroup->SetLayout(tree, static_cast<int>(i), axis);
    if (last) {
      // The Transform follows (x and y only; z stays).
      if (node.parent >= 0) {
        Transform* t = node.transform;
        const glm::vec3& lp = t->localPosition();
        if (lp.x != pivotPos.x || lp.y != pivotPos.y) t->SetLocalPosition(glm::vec3(pivotPos, lp.z));
        // Remembered so that Flatten and NeedsRebuild can tell a move made by other code from the
        // layout's own.
        rt->SetWrittenPosition(pivotPos);
      }
      Finish(tree, static_cast<int>(i), pivotPos);
    }
  }
}

}  // namespace

void LayoutRebuilder::MarkDirty() { ++gVersion; }
uint64_t LayoutRebuilder::currentPass() { return gPass; }
uint64_t LayoutRebuilder::version() { return gVersion; }
// The version is global, so this outdates all trees, not just the one holding the rectangle.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
  (void)rect;
  ++gVersion;
}

// Lays out the whole tree from its layout root, without asking NeedsRebuild first.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
  if (!rect || !ObjectRegistry::IsAlive(rect->GetInstanceId())) {
    Log::Warning("Layout rebuild skipped: the RectTransform is null or destroyed");
    return;
  }
  Rebuild(rect->layoutRoot());
}

void LayoutRebuilder::Rebuild(RectTransform* root) {
  if (!root) return;
  // A call from within a layout would clear the node array that the outer pass is still walking.
  if (gInRebuild) {
    Log::Warning("Layout rebuild skipped: a layout is already running");
    return;
  }
  gInRebuild = true;
  gPass = ++gPassCounter;
  LayoutTree& tree = root->tree();
  Flatten(tree, root);
  const RectTransform::Parts& p = tree.nodes.front().parts;
  const bool screenRoot = ScreenDriven(p);
  Rect rootRect;
  tree.screenWidth = Screen::width();
  tree.screenHeight = Screen::height();
  tree.scaleFactor = 1.0f;
  if (p.canvas) {
    tree.scaleFactor = screenRoot ? p.canvas->ComputeScaleFactor() : 1.0f;
    p.canvas->SetScaleFactorInternal(tree.scaleFactor);
  }
  if (screenRoot) {
    // A screen of 1920 by 1080 at scale factor 1.5 gives a root of 1280 by 720 units; with a
    // centred pivot its rectangle starts at (-640, -360).
    glm::vec2 size(static_cast<float>(tree.screenWidth) / tree.scaleFactor,
                   static_cast<float>(tree.screenHeight) / tree.scaleFactor);
    root->sizeDelta = size;
    rootRect = Rect(-root->pivot.x * size.x, -root->pivot.y * size.y, size.x, size.y);
    p.canvas->UpdatePlacement();
  }
  // The horizontal axis is finished completely before the vertical one starts, because heights may
  // depend on final widths.
  for (int axis = 0; axis < 2; ++axis) {
    CalcInput(tree, axis);
    SetPass(tree, axis, rootRect, screenRoot);
  }
  // Read at the end, so dirty marks raised while the layout ran don't ask for another one.
  tree.builtVersion = gVersion;
  tree.built = true;
  tree.rebuildCount++;
  gInRebuild = false;
  gPass = 0;
}

// Goes from the cheap checks on the tree as a whole to a walk over all nodes, and stops at the
// first difference.
bool LayoutRebuilder::NeedsRebuild(RectTransform* root) {
  if (!root || !root->HasTree()) return true;
  LayoutTree& tree = root->tree();
  if (!tree.built || tree.builtVersion != gVersion || tree.nodes.empty()) return true;
  if (tree.nodes.front().rect != root || tree.nodes.front().id != root->GetInstanceId()) return true;
  const RectTransform::Parts& rp = root->RefreshParts();
  if (ScreenDriven(rp)) {
    if (tree.screenWidth != Screen::width() || tree.screenHeight != Screen::height()) return true;
    if (rp.canvas->ComputeScaleFactor() != tree.scaleFactor) return true;
  }
  for (size_t i = 0; i < tree.nodes.size(); ++i) {
    const LayoutNode& node = tree.nodes[i];
    // Checked by id before the stored pointer is used, since the object may have been destroyed
    // since the last layout.
    if (!ObjectRegistry::IsAlive(node.id)) return true;
    RectTransform* rt = node.rect;
    const Transform* t = rt->transform();
    if (t->localScale() != node.localScale || t->localRotation() != node.localRotation) return true;
    // The root is left out, as the layout writes no position for it.
    if (node.parent >= 0) {
      const glm::vec3& lp = t->localPosition();
      if (lp.x != rt->writtenPosition().x || lp.y != rt->writtenPosition().y) return true;
    }
    // Compared with the signature Flatten stored, as the node array describes only the children
    // known at that time.
    if (RectTransform::ChildSignatureOf(t) != node.childSig) return true;
    const RectTransform::Parts& parts = rt->RefreshParts();
    if (NodeHash(rt, parts) != node.stateHash) return true;
  }
  return false;
}

}  // namespace engine
