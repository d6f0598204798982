/*
 * Works out rectangles from anchors, pivot, size delta and anchored position, and caches an
 * object's components and child rects. The geometry queries recurse up through parentRect() to the
 * top-most RectTransform and compute from the current fields, without reading the LayoutTree.
 * RefreshParts() and RefreshChildren() instead keep pointers that are collected again when a
 * signature over ids changes. Enabling, disabling or destroying marks layouts dirty, while plain
 * field edits show up through HashState().
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutTree.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiHash.h"

namespace engine {

namespace {

// Mixing in shifted copies of h makes the result depend on order, so reordered components or
// children give another signature.
uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

uint64_t IdBits(ObjectId id) { return (static_cast<uint64_t>(id.generation) << 32) | id.index; }

// The 2D part of a Transform's local matrix: rotation (projected on the XY plane) and scale.
glm::mat3 LocalMatrix(const Transform* t, const glm::vec2& position) {
  const glm::vec3& s = t->localScale();
  const glm::quat& q = t->localRotation();
  glm::mat3 m(1.0f);
  if (q.w == 1.0f && q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) {
    m[0] = glm::vec3(s.x, 0.0f, 0.0f);
    m[1] = glm::vec3(0.0f, s.y, 0.0f);
  } else {
    // A turn out of the plane shortens the axes: 60 degrees about Y halves the width.
    glm::mat3 r = glm::mat3_cast(q);
    m[0] = glm::vec3(r[0].x * s.x, r[0].y * s.x, 0.0f);
    m[1] = glm::vec3(r[1].x * s.y, r[1].y * s.y, 0.0f);
  }
  m[2] = glm::vec3(position, 1.0f);
  return m;
}

}  // namespace

RectTransform::RectTransform() = default;
RectTransform::~RectTransform() = default;

// Moves the lower-left corner and keeps the upper-right one: with pivot 0.5, an offset of 10
// shrinks the size by 10 and shifts the pivot by 5.
void RectTransform::SetOffsetMin(const glm::vec2& value) {
  glm::vec2 offset = value - offsetMin();
  sizeDelta -= offset;
  anchoredPosition += offset * (glm::vec2(1.0f) - pivot);
}

// The mirror case: the pivot moves by its own share, so the lower-left corner stays put.
void RectTransform::SetOffsetMax(const glm::vec2& value) {
  glm::vec2 offset = value - offsetMax();
  sizeDelta += offset;
  anchoredPosition += offset * pivot;
}

void RectTransform::FillParent() {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  sizeDelta = glm::vec2(0.0f);
  anchoredPosition = glm::vec2(0.0f);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  if (axis != 0 && axis != 1) return;
  RectTransform* p = parentRect();
  glm::vec2 parentSize = p ? p->rect().size() : glm::vec2(0.0f);
  // The anchors already supply part of the size: in a 200 wide parent with anchors 0 and 1, asking
  // for 150 stores -50.
  sizeDelta[axis] = size - parentSize[axis] * (anchorMax[axis] - anchorMin[axis]);
}

// The result is relative to the pivot, while pivotPosition, which may be null, is in the parent's
// space. For a parent from -100 to 100, anchors 0 and 1, pivot 0.5, delta -50 and anchored 0, the
// result runs from -75 to 75 and the pivot lands at 0.
Rect RectTransform::ComputeRect(const Rect& parent, const glm::vec2& aMin, const glm::vec2& aMax,
                                const glm::vec2& pv, const glm::vec2& delta, const glm::vec2& anchored,
                                glm::vec2* pivotPosition) {
  glm::vec2 lo = parent.min() + aMin * parent.size();
  glm::vec2 hi = parent.min() + aMax * parent.size();
  glm::vec2 size = hi - lo + delta;
  if (pivotPosition) *pivotPosition = lo + (hi - lo) * pv + anchored;
  return Rect(-pv.x * size.x, -pv.y * size.y, size.x, size.y);
}

// Looks only at the direct parent, so a plain Transform in between ends the chain and makes the
// object a layout root.
RectTransform* RectTransform::parentRect() const {
  Transform* t = transform();
  Transform* p = t ? t->parent() : nullptr;
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

RectTransform* RectTransform::layoutRoot() const {
  const RectTransform* r = this;
  while (RectTransform* p = r->parentRect()) r = p;
  return const_cast<RectTransform*>(r);
}

Rect RectTransform::rect() const {
  if (RectTransform* p = parentRect())
    return ComputeRect(p->rect(), anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition);
  if (Canvas* c = gameObject() ? gameObject()->GetComponent<Canvas>() : nullptr) {
    if (c->renderMode != RenderMode::WorldSpace) {
      // A screen canvas at the top ignores its own anchors and sizeDelta: 1920 pixels at scale 2
      // give 960 units.
      float scale = c->ComputeScaleFactor();
      glm::vec2 size(static_cast<float>(Screen::width()) / scale,
                     static_cast<float>(Screen::height()) / scale);
      return Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
    }
  }
  return ComputeRect(Rect(), anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition);
}

glm::vec2 RectTransform::pivotPositionInParent() const {
  glm::vec2 pos(0.0f);
  if (RectTransform* p = parentRect()) {
    ComputeRect(p->rect(), anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition, &pos);
    return pos;
  }
  return glm::vec2(transform()->localPosition());
}

glm::mat3 RectTransform::localToCanvasMatrix() const {
  RectTransform* p = parentRect();
  // The top-most rect defines canvas space, so its own position, rotation and scale are left out.
  if (!p) return glm::mat3(1.0f);
  return p->localToCanvasMatrix() * LocalMatrix(transform(), pivotPositionInParent());
}

void RectTransform::GetLocalCorners(glm::vec3 corners[4]) const {
  Rect r = rect();
  corners[0] = glm::vec3(r.xMin(), r.yMin(), 0.0f);
  corners[1] = glm::vec3(r.xMin(), r.yMax(), 0.0f);
  corners[2] = glm::vec3(r.xMax(), r.yMax(), 0.0f);
  corners[3] = glm::vec3(r.xMax(), r.yMin(), 0.0f);
}

void RectTransform::GetCanvasCorners(glm::vec2 corners[4]) const {
  glm::vec3 local[4];
  GetLocalCorners(local);
  glm::mat3 m = localToCanvasMatrix();
  for (int i = 0; i < 4; ++i) corners[i] = glm::vec2(m * glm::vec3(local[i].x, local[i].y, 1.0f));
}

void RectTransform::GetWorldCorners(glm::vec3 corners[4]) const {
  GetLocalCorners(corners);
  // Goes through the Transforms, whose x and y a layout writes, so a field edit shows here only
  // after the next layout.
  for (int i = 0; i < 4; ++i) corners[i] = transform()->TransformPoint(corners[i]);
}

// Bounding box in canvas space, not world space: a 100 by 100 square turned 45 degrees gives about
// 141 by 141.
Rect RectTransform::worldRect() const {
  glm::vec2 c[4];
  GetCanvasCorners(c);
  glm::vec2 lo = c[0], hi = c[0];
  for (int i = 1; i < 4; ++i) {
    lo = glm::min(lo, c[i]);
    hi = glm::max(hi, c[i]);
  }
  return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

Canvas* RectTransform::canvas() const {
  for (const Transform* t = transform(); t; t = t->parent()) {
    Canvas* c = t->gameObject()->GetComponent<Canvas>();
    if (c && c->enabled()) return c;
  }
  return nullptr;
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  for (const Transform* t = transform(); t; t = t->parent()) {
    Canvas* c = t->gameObject()->GetComponent<Canvas>();
    if (c && c->enabled()) found = c;
  }
  return found;
}

void RectTransform::OnEnable() { LayoutRebuilder::MarkDirty(); }
void RectTransform::OnDisable() { LayoutRebuilder::MarkDirty(); }
void RectTransform::OnDestroy() { LayoutRebuilder::MarkDirty(); }

// A layout field left out here could change without altering this hash.
void RectTransform::HashState(UiHash& h) const {
  h.Add(anchorMin).Add(anchorMax).Add(pivot).Add(sizeDelta).Add(anchoredPosition);
}

uint64_t RectTransform::ComponentSignature() const {
  uint64_t h = 0x12345;
  const GameObject* go = gameObject();
  if (!go) return h;
  for (const auto& c : go->components()) {
    ObjectId id = c->GetInstanceId();
    if (ObjectRegistry::IsAlive(id)) h = Mix(h, IdBits(id));
  }
  return h;
}

const RectTransform::Parts& RectTransform::RefreshParts() {
  uint64_t sig = ComponentSignature();
  // A stored zero never counts as a match, so the parts are collected again.
  if (sig == _componentSig && _componentSig != 0) return _parts;
  _componentSig = sig;
  _parts = Parts{};
  for (const auto& owned : gameObject()->components()) {
    Component* c = owned.get();
    if (!ObjectRegistry::IsAlive(c->GetInstanceId())) continue;
    // The first live component of each kind wins, enabled or not, and one component can fill
    // several slots.
    if (!_parts.graphic) _parts.graphic = dynamic_cast<Graphic*>(c);
    if (!_parts.layoutGroup) _parts.layoutGroup = dynamic_cast<LayoutGroup*>(c);
    if (!_parts.fitter) _parts.fitter = dynamic_cast<ContentSizeFitter*>(c);
    if (!_parts.layoutElement) _parts.layoutElement = dynamic_cast<LayoutElement*>(c);
    if (!_parts.canvas) _parts.canvas = dynamic_cast<Canvas*>(c);
    if (!_parts.scaler) _parts.scaler = dynamic_cast<CanvasScaler*>(c);
    if (!_parts.canvasGroup) _parts.canvasGroup = dynamic_cast<CanvasGroup*>(c);
    if (!_parts.mask) _parts.mask = dynamic_cast<RectMask2D*>(c);
    if (!_parts.raycaster) _parts.raycaster = dynamic_cast<GraphicRaycaster*>(c);
  }
  return _parts;
}

uint64_t RectTransform::ChildSignatureOf(const Transform* t) {
  uint64_t h = 0x6789;
  for (const Transform* c : t->children()) {
    const GameObject* go = c->gameObject();
    h = Mix(h, IdBits(c->GetInstanceId()));
    // The count is shifted past the two state bits: an active child with 3 components adds 13, an
    // inactive one 14.
    h = Mix(h, (go->activeSelf() ? 1u : 2u) + (static_cast<uint64_t>(go->components().size()) << 2));
  }
  return h;
}

// The returned list keeps sibling order and is overwritten by the next rebuild, so don't iterate
// it across another call.
const std::vector<RectTransform*>& RectTransform::RefreshChildren() {
  const Transform* t = transform();
  uint64_t sig = ChildSignatureOf(t);
  bool valid = sig == _childSig && _childSig != 0;
  // The signature holds component counts, not their ids, so a destroyed child RectTransform may
  // show up only in this check.
  if (valid) {
    for (ObjectId id : _childIds)
      if (!ObjectRegistry::IsAlive(id)) {
        valid = false;
        break;
      }
  }
  if (valid) return _children;
  _childSig = sig;
  _children.clear();
  _childIds.clear();
  for (const Transform* c : t->children()) {
    const GameObject* go = c->gameObject();
    if (!go->activeSelf() || !ObjectRegistry::IsAlive(go->GetInstanceId())) continue;
    if (RectTransform* rt = go->GetComponent<RectTransform>()) {
      _children.push_back(rt);
      _childIds.push_back(rt->GetInstanceId());
    }
  }
  return _children;
}

// Created on first use, so a rect never asked for its tree carries none.
LayoutTree& RectTransform::tree() {
  if (!_tree) _tree = std::make_unique<LayoutTree>();
  return *_tree;
}

}  // namespace engine
