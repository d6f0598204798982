#pragma once

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class Graphic;

// The topmost hit of a pointer raycast.
struct RaycastResult {
  Ref<GameObject> gameObject;  // the graphic's object
  Ref<Graphic> graphic;
  glm::vec2 screenPosition{0.0f};
  glm::vec2 canvasPosition{0.0f};  // in the graphic's root canvas space
  int sortingOrder = 0;
  int index = 0;  // 0 for the topmost

  bool isValid() const { return static_cast<bool>(gameObject); }
};

// One pointer (a touch, or the mouse) as the handlers see it. Screen pixels from the bottom-left.
struct PointerEventData {
  int pointerId = 0;
  int button = 0;  // 0 primary, 1 secondary, 2 middle
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};  // since the previous event of this pointer
  glm::vec2 pressPosition{0.0f};
  glm::vec2 scrollDelta{0.0f};
  bool pressed = false;
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<GameObject> pointerEnter;     // the object under the pointer (entered)
  Ref<GameObject> pointerPress;     // the object that took the press (down handler or click handler)
  Ref<GameObject> rawPointerPress;  // the object hit when pressed
  Ref<GameObject> pointerDrag;      // the object that takes the drag
  bool used = false;                // a handler may set it; it stops nothing on its own

  void Use() { used = true; }
};

}  // namespace engine
