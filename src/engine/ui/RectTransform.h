#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class CanvasGroup;
class CanvasScaler;
class ContentSizeFitter;
class Graphic;
class GraphicRaycaster;
class LayoutElement;
class LayoutGroup;
class LayoutTree;
class RectMask2D;
class UiHash;

// The 2D placement of a UI object inside its parent's rectangle, next to the object's Transform
// (which it drives: the layout writes the Transform's local x and y).
//
// The rectangle: the parent's rectangle gives two anchor points (anchorMin, anchorMax as
// fractions of it). The object's size is the distance between them plus sizeDelta; its pivot
// (fractions of its own size) sits at the point between the anchors chosen by the pivot, moved by
// anchoredPosition. So point anchors (anchorMin == anchorMax) give a fixed size (sizeDelta) at a
// point; stretched anchors follow the parent's size with sizeDelta as the difference. offsetMin and
// offsetMax are the distances of the lower-left and upper-right corners from their anchors.
//
// Spaces: the local rect is relative to the object's pivot (rect().x = -pivot.x * width). Canvas
// space is the local space of the top-most RectTransform (for a screen canvas: canvas units, origin
// at the canvas pivot, y up). World space is the Transform's; for a ScreenSpaceOverlay canvas, world
// units are screen pixels from the bottom-left corner.
//
// rect(), worldRect() and the corners are computed from the fields as they are now (layout groups
// and content size fitters write those fields when the layout runs: once a frame when something
// changed, before pointer events, or on LayoutRebuilder::ForceRebuildLayoutImmediate). Rotation and
// scale of the Transform count for canvas space about the z axis (x/y rotations only in world space).
class RectTransform final : public Component {
 public:
  ENGINE_COMPONENT(RectTransform, Component)
  static void Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("anchoredPosition", &RectTransform::anchoredPosition);
  }

  RectTransform();
  ~RectTransform() override;

  // ---- authored fields
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 sizeDelta{100.0f, 100.0f};
  glm::vec2 anchoredPosition{0.0f, 0.0f};

  // ---- derived
  glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
  // Moves the lower-left (upper-right) corner, keeping the other corner where it is.
  void SetOffsetMin(const glm::vec2& value);
  void SetOffsetMax(const glm::vec2& value);
  void SetAnchors(const glm::vec2& min, const glm::vec2& max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Stretches over the whole parent: anchors 0..1, offsets 0.
  void FillParent();
  // Sets the size along an axis (0 = x, 1 = y) for the current anchors and parent size.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // ---- results
  // The rectangle in local space (relative to the pivot).
  Rect rect() const;
  // The bounding rectangle in canvas space (the top-most RectTransform's local space).
  Rect worldRect() const;
  // Corners in local space: lower-left, upper-left, upper-right, lower-right (z = 0).
  void GetLocalCorners(glm::vec3 corners[4]) const;
  // The same corners in canvas space.
  void GetCanvasCorners(glm::vec2 corners[4]) const;
  // The same corners in world space through the Transforms (screen pixels for overlay canvases).
  void GetWorldCorners(glm::vec3 corners[4]) const;
  // This object's local space -> canvas space (2D homogeneous matrix).
  glm::mat3 localToCanvasMatrix() const;
  // Position of the pivot in the parent's local space (what the layout writes to the Transform).
  glm::vec2 pivotPositionInParent() const;

  // The RectTransform of the parent object, or null.
  RectTransform* parentRect() const;
  // The top-most RectTransform above (or this one): the root of the layout tree.
  RectTransform* layoutRoot() const;
  // The nearest enabled Canvas on this object or above, and the top-most one.
  Canvas* canvas() const;
  Canvas* rootCanvas() const;

  // The rectangle of a child with these values inside a parent rectangle (local, pivot-relative),
  // and where the child's pivot lands in the parent's local space.
  static Rect ComputeRect(const Rect& parent, const glm::vec2& anchorMin, const glm::vec2& anchorMax,
                          const glm::vec2& pivot, const glm::vec2& sizeDelta,
                          const glm::vec2& anchoredPosition, glm::vec2* pivotPosition = nullptr);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void HashState(UiHash& h) const;

  // ---- used by the layout (LayoutRebuilder, UiWorld)
  // The components of this object the layout cares about, found again when the object's
  // components change. Valid only during a layout call.
  struct Parts {
    Graphic* graphic = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* layoutElement = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    RectMask2D* mask = nullptr;
    GraphicRaycaster* raycaster = nullptr;
  };
  const Parts& RefreshParts();
  // Child RectTransforms of active children, in sibling order (refreshed when the children change).
  const std::vector<RectTransform*>& RefreshChildren();
  uint64_t childSignature() const { return _childSig; }
  static uint64_t ChildSignatureOf(const Transform* t);
  uint64_t ComponentSignature() const;
  // The layout tree this object is the root of (made on first use).
  LayoutTree& tree();
  bool HasTree() const { return _tree != nullptr; }
  // The local x/y the layout last wrote to the Transform; a different value found later was
  // written by someone else (a tween, game code) and moves anchoredPosition by the difference.
  bool hasWrittenPosition() const { return _hasWritten; }
  const glm::vec2& writtenPosition() const { return _writtenLocalPosition; }
  void SetWrittenPosition(const glm::vec2& value) {
    _writtenLocalPosition = value;
    _hasWritten = true;
  }

 private:
  Parts _parts;
  uint64_t _componentSig = 0;
  uint64_t _childSig = 0;
  std::vector<RectTransform*> _children;
  std::vector<ObjectId> _childIds;
  std::unique_ptr<LayoutTree> _tree;
  glm::vec2 _writtenLocalPosition{0.0f};
  bool _hasWritten = false;
};

}  // namespace engine
