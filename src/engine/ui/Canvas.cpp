/*
 * Works out how a canvas relates to the enabled canvases above it and maps between its space and
 * screen pixels. Most questions go up the Transform parents to the topmost enabled canvas, whose
 * render mode, camera and scale factor then apply. UpdatePlacement and the overlay conversions
 * read the stored _scaleFactor, so SetScaleFactorInternal has to run first for a new scale to
 * show. Enabling and disabling register the canvas with UiWorld and mark the layout dirty.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiHash.h"
#include "engine/ui/UiWorld.h"

namespace engine {

namespace {

// Disabled canvases give null, so the walks below pass through them as if they were absent.
Canvas* EnabledCanvasOn(const Transform* t) {
  Canvas* c = t->gameObject()->GetComponent<Canvas>();
  return c && c->enabled() ? c : nullptr;
}

}  // namespace

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform()->parent(); t; t = t->parent())
    if (EnabledCanvasOn(t)) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* found = this;
  for (const Transform* t = transform()->parent(); t; t = t->parent())
    if (Canvas* c = EnabledCanvasOn(t)) found = c;
  return const_cast<Canvas*>(found);
}

RenderMode Canvas::effectiveRenderMode() const {
  const Canvas* root = rootCanvas();
  if (root->renderMode == RenderMode::ScreenSpaceCamera && !root->_worldCamera)
    return RenderMode::ScreenSpaceOverlay;
  return root->renderMode;
}

int Canvas::effectiveSortingOrder() const {
  if (overrideSorting) return sortingOrder;
  for (const Transform* t = transform()->parent(); t; t = t->parent())
    if (Canvas* c = EnabledCanvasOn(t)) return c->effectiveSortingOrder();
  return sortingOrder;
}

Camera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  switch (root->effectiveRenderMode()) {
    // The camera is set here, since effectiveRenderMode turns a camera canvas without one into an
    // overlay.
    case RenderMode::ScreenSpaceCamera: return root->_worldCamera.Get();
    case RenderMode::WorldSpace: return root->_worldCamera ? root->_worldCamera.Get() : Camera::main();
    default: return nullptr;
  }
}

float Canvas::ComputeScaleFactor() const {
  const CanvasScaler* scaler = gameObject()->GetComponent<CanvasScaler>();
  if (!scaler || !scaler->enabled() || renderMode == RenderMode::WorldSpace) return 1.0f;
  return scaler->ComputeScaleFactor(static_cast<float>(Screen::width()),
                                    static_cast<float>(Screen::height()));
}

void Canvas::UpdatePlacement() {
  if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
  Transform* t = transform();
  const RectTransform* rt = gameObject()->GetComponent<RectTransform>();
  glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
  const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  const float s = _scaleFactor > 0.0f ? _scaleFactor : 1.0f;
  glm::vec3 position;
  glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
  float scale = s;
  const Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? _worldCamera.Get() : nullptr;
  if (!cam) {
    // Overlay space is in pixels: on a 1920 x 1080 screen a centred pivot lands at (960, 540, 0).
    position = glm::vec3(pivot * screen, 0.0f);
  } else {
    const Transform* ct = cam->transform();
    const float d = planeDistance;
    // Height of the camera's view at distance d. An orthographicSize of 5 gives 10 units; a 60
    // degree field of view at distance 100 gives about 115.5.
    float worldHeight = cam->orthographic ? 2.0f * cam->orthographicSize
                                          : 2.0f * d * std::tan(glm::radians(cam->fieldOfView) * 0.5f);
    const glm::vec2 size = screen / s;
    // World units per canvas unit: a view 10 high over 1080 pixels at scale factor 2 gives 10 /
    // 540, about 0.0185. A screen of zero height falls back to 1 instead of dividing by zero.
    scale = size.y > 0.0f ? worldHeight / size.y : 1.0f;
    rotation = ct->rotation();
    glm::vec3 centre = ct->position() + ct->forward() * d;
    // The view centre is the canvas centre, so the Transform, which sits at the pivot, is shifted
    // by the pivot's offset from the middle.
    glm::vec2 pivotFromCentre = (pivot - glm::vec2(0.5f)) * size * scale;
    position = centre + rotation * glm::vec3(pivotFromCentre, 0.0f);
  }
  // Each setter is called only on a difference, so an unchanged canvas does not touch its
  // Transform.
  if (t->position() != position) t->SetPosition(position);
  if (t->rotation() != rotation) t->SetRotation(rotation);
  glm::vec3 localScale(scale, scale, scale);
  if (t->localScale() != localScale) t->SetLocalScale(localScale);
}

bool Canvas::ScreenToCanvasPoint(const glm::vec2& screen, glm::vec2& canvasPoint) const {
  const Canvas* root = rootCanvas();
  if (root != this) return root->ScreenToCanvasPoint(screen, canvasPoint);
  const RectTransform* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt) return false;
  if (effectiveRenderMode() == RenderMode::ScreenSpaceOverlay) {
    const glm::vec2 size(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const float s = _scaleFactor > 0.0f ? _scaleFactor : 1.0f;
    // The origin is the pivot. At 1920 x 1080 with a centred pivot and scale 2, pixel (1160, 740)
    // becomes (200, 200) / 2 = (100, 100); CanvasToScreenPoint takes it back.
    canvasPoint = (screen - rt->pivot * size) / s;
    return true;
  }
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screen, eventCamera(), canvasPoint);
}

glm::vec2 Canvas::CanvasToScreenPoint(const glm::vec2& canvasPoint) const {
  const Canvas* root = rootCanvas();
  if (root != this) return root->CanvasToScreenPoint(canvasPoint);
  const RectTransform* rt = gameObject()->GetComponent<RectTransform>();
  if (effectiveRenderMode() == RenderMode::ScreenSpaceOverlay) {
    const glm::vec2 size(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const float s = _scaleFactor > 0.0f ? _scaleFactor : 1.0f;
    return (rt ? rt->pivot : glm::vec2(0.5f)) * size + canvasPoint * s;
  }
  glm::vec3 world = transform()->TransformPoint(glm::vec3(canvasPoint, 0.0f));
  return RectTransformUtility::WorldToScreenPoint(eventCamera(), world);
}

void Canvas::Awake() {
  if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  // A fresh serial on each enable puts a re-enabled canvas after others of equal sorting order; it
  // is set before AddCanvas so the canvas registers with the new value.
  _enableSerial = UiWorld::NextCanvasSerial();
  if (World* w = world())
    if (UiWorld* ui = w->Service<UiWorld>()) ui->AddCanvas(this);
  // Toggling a canvas can change which canvas is the root for those below it.
  LayoutRebuilder::MarkDirty();
}

void Canvas::OnDisable() {
  if (World* w = world())
    if (UiWorld* ui = w->Service<UiWorld>()) ui->RemoveCanvas(this);
  LayoutRebuilder::MarkDirty();
}

void Canvas::HashState(UiHash& h) const {
  h.AddEnum(renderMode).Add(sortingOrder).Add(planeDistance).Add(overrideSorting);
  // Both parts of the id are hashed, so a camera that shares an index but not a generation still
  // changes the result.
  h.Add(static_cast<uint64_t>(_worldCamera.Id().index))
      .Add(static_cast<uint64_t>(_worldCamera.Id().generation));
}

}  // namespace engine
