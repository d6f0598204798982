#pragma once

#include <glm/glm.hpp>

#include "engine/ui/Rect.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen pixels (from the bottom-left, y up) and UI rectangles.
// `camera` is the canvas's event camera (Canvas::eventCamera()): null for overlay canvases, whose
// world space is the screen itself; otherwise the screen point becomes a ray from that camera,
// met with the rectangle's plane.
class RectTransformUtility {
 public:
  // The point of the rectangle's plane under the screen point, in the rectangle's local space
  // (relative to its pivot). False when the ray misses the plane (parallel, or behind the camera).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, const glm::vec2& screenPoint,
                                                 const Camera* camera, glm::vec2& localPoint);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, const glm::vec2& screenPoint,
                                                 const Camera* camera, glm::vec3& worldPoint);
  static bool RectangleContainsScreenPoint(const RectTransform* rect, const glm::vec2& screenPoint,
                                           const Camera* camera);
  // A world point to screen pixels (null camera: the point's x and y, as for overlay canvases).
  static glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& worldPoint);
  // The bounding rectangle of the object on the screen through its canvas (its event camera).
  static Rect ScreenRect(const RectTransform* rect);
};

}  // namespace engine
