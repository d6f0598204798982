/*
 * Casts a screen point onto the plane a UI rectangle lies in, and projects world points and whole
 * rectangles back to the screen. The hit tests are a chain: the containment test asks for the
 * local point, which asks for the world point. When the plane cannot be hit, each step returns
 * false and leaves its output argument unwritten.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect,
                                                              const glm::vec2& screenPoint,
                                                              const Camera* camera, glm::vec3& worldPoint) {
  if (!rect) return false;
  const Transform* t = rect->transform();
  if (!camera) {
    // Overlay canvases: world space is the screen; the point is looked at straight along z.
    glm::vec3 normal = t->rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
    // Starting at the pivot's depth gives an unrotated rectangle dist 0. A tilted one can lie on
    // either side of that depth, so a negative dist is accepted here, unlike in the camera branch.
    glm::vec3 origin(screenPoint, t->position().z);
    glm::vec3 dir(0.0f, 0.0f, 1.0f);
    float denom = glm::dot(normal, dir);
    if (std::fabs(denom) < 1e-6f) return false;
    float dist = glm::dot(t->position() - origin, normal) / denom;
    worldPoint = origin + dir * dist;
    return true;
  }
  Ray ray = camera->ScreenPointToRay(glm::vec3(screenPoint, 0.0f));
  glm::vec3 normal = t->rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
  float denom = glm::dot(normal, ray.direction);
  if (std::fabs(denom) < 1e-6f) return false;
  float dist = glm::dot(t->position() - ray.origin, normal) / denom;
  if (dist < 0.0f || !std::isfinite(dist)) return false;
  worldPoint = ray.GetPoint(dist);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              const glm::vec2& screenPoint,
                                                              const Camera* camera, glm::vec2& localPoint) {
  glm::vec3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  // The world point lies in the rectangle's plane, so its local z is about zero and can be
  // dropped.
  localPoint = glm::vec2(rect->transform()->InverseTransformPoint(world));
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect,
                                                        const glm::vec2& screenPoint, const Camera* camera) {
  glm::vec2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
  return rect->rect().Contains(local);
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const glm::vec3& worldPoint) {
  if (!camera) return glm::vec2(worldPoint);
  return glm::vec2(camera->WorldToScreenPoint(worldPoint));
}

Rect RectTransformUtility::ScreenRect(const RectTransform* rect) {
  if (!rect) return Rect();
  Canvas* canvas = rect->canvas();
  glm::vec2 corners[4];
  rect->GetCanvasCorners(corners);
  glm::vec2 lo(0.0f), hi(0.0f);
  for (int i = 0; i < 4; ++i) {
    glm::vec2 s = canvas ? canvas->CanvasToScreenPoint(corners[i]) : corners[i];
    // The first corner seeds both bounds. Starting from zero would stretch corners at x 200 to 300
    // into 0 to 300.
    lo = i == 0 ? s : glm::min(lo, s);
    hi = i == 0 ? s : glm::max(hi, s);
  }
  return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

}  // namespace engine
