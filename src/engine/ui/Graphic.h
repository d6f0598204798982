#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/Reflection.h"
#include "engine/math/Color.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class RectTransform;
class UiHash;

// Something the renderer draws in a UI rectangle: the base of Image and Text. Only enabled
// graphics on active objects are drawn and hit. The colour the renderer uses is
// color * tintColor, with alpha further multiplied by rendererAlpha and the canvas groups above.
// A graphic needs a RectTransform; one is added on Awake when the object has none.
class Graphic : public Behaviour {
 public:
  ENGINE_COMPONENT(Graphic, Behaviour)
  static void Reflect(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
  }

  // ---- authored fields
  Color color = Color::White();
  bool raycastTarget = true;  // false: pointers go through it

  // ---- runtime state (not saved)
  Color tintColor = Color::White();  // set by a Selectable's colour transition
  float rendererAlpha = 1.0f;        // set by a Toggle for its "on" graphic

  RectTransform* rectTransform() const;
  // The nearest enabled canvas above (or on) the object.
  Canvas* canvas() const;
  // color * tintColor, alpha * rendererAlpha (no canvas groups).
  Color drawColor() const;

  // Layout input: the size this graphic would like. Text depends on the width for its height.
  virtual float minWidth() const { return 0.0f; }
  virtual float minHeight() const { return 0.0f; }
  virtual float preferredWidth() const { return 0.0f; }
  virtual float preferredHeightForWidth(float width) const {
    (void)width;
    return 0.0f;
  }

  // True when a canvas-local point of this graphic's rectangle counts as a hit (rectangles: always).
  virtual bool IsRaycastLocationValid(const glm::vec2& localPoint, const Rect& rect) const {
    (void)localPoint;
    (void)rect;
    return true;
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  virtual void HashState(UiHash& h) const;
};

}  // namespace engine
