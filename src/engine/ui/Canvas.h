#pragma once

#include <glm/glm.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class RectTransform;
class UiHash;

// The area UI is drawn in. A root canvas (no canvas above it) decides how its canvas space maps
// to the screen:
//   ScreenSpaceOverlay  the canvas covers the screen: its size is the screen size divided by
//                       scaleFactor, and it draws above everything (and above camera canvases)
//   ScreenSpaceCamera   the same rectangle placed planeDistance in front of _worldCamera so that it
//                       fills the camera's view (no camera: behaves as an overlay)
//   WorldSpace          a rectangle in the world: its RectTransform's size, placed by its Transform
// A nested canvas shares its root's space; with overrideSorting it draws (and is hit) with its own
// sortingOrder instead of its place in the parent. A disabled canvas draws nothing and gets no
// pointer events.
//
// Draw order: camera and world canvases first, then overlay canvases; within each, by
// sortingOrder, then in the order the canvases were enabled; inside a canvas, parents before
// children and later siblings on top.
class Canvas final : public Behaviour {
 public:
  ENGINE_COMPONENT(Canvas, Behaviour)
  static void Reflect(TypeBuilder<Canvas>& t) {
    t.Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("_worldCamera", &Canvas::_worldCamera);
  }

  // ---- authored fields
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  float planeDistance = 100.0f;
  bool overrideSorting = false;
  Ref<Camera> _worldCamera;

  // Canvas units per screen pixel divisor, set by a CanvasScaler on the root canvas (1 without).
  float scaleFactor() const { return _scaleFactor; }
  // True when no enabled canvas is above this one.
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The camera pointer events and conversions of this canvas go through: null for overlay canvases
  // (and camera canvases without a camera); the world camera, else Camera::main(), for world canvases.
  Camera* eventCamera() const;
  // The render mode that applies (a nested canvas uses its root's; a camera canvas without a camera
  // acts as an overlay).
  RenderMode effectiveRenderMode() const;
  // The sorting order this canvas draws with (its own for roots and overrideSorting, else its parent
  // canvas's).
  int effectiveSortingOrder() const;
  // Order in which canvases were enabled (ties of sortingOrder draw in this order).
  uint64_t enableSerial() const { return _enableSerial; }

  // Screen pixels <-> canvas space (the root canvas's local space). ScreenToCanvasPoint is false when
  // the screen ray misses the canvas plane (behind the camera or parallel to it).
  bool ScreenToCanvasPoint(const glm::vec2& screen, glm::vec2& canvasPoint) const;
  glm::vec2 CanvasToScreenPoint(const glm::vec2& canvasPoint) const;

  // Adds a RectTransform when the object has none.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void HashState(UiHash& h) const;

  // ---- used by the layout
  // The scale factor this canvas gets from its CanvasScaler now.
  float ComputeScaleFactor() const;
  void SetScaleFactorInternal(float value) { _scaleFactor = value; }
  // For root screen canvases: places the canvas Transform (overlay: pivot at the screen point
  // pivot * screen size, scale = scaleFactor; camera: in front of the camera). No effect otherwise.
  void UpdatePlacement();

 private:
  float _scaleFactor = 1.0f;
  uint64_t _enableSerial = 0;
};

}  // namespace engine
