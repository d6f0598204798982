#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class Graphic;

// One graphic to draw, in draw order (UiWorld::drawList()). Geometry is in the root canvas's
// space: canvas point = toCanvas * (local point, 1); the root canvas's Transform maps canvas space
// to the world (for overlay canvases the world is the screen in pixels, see Canvas).
struct UiDrawItem {
  Ref<Graphic> graphic;
  Ref<Canvas> rootCanvas;
  glm::mat3 toCanvas{1.0f};
  Rect localRect;   // the graphic's rectangle in its local space
  Rect canvasRect;  // its bounding box in canvas space
  bool clipped = false;
  Rect clipRect;            // canvas space (RectMask2D above), when clipped
  float groupAlpha = 1.0f;  // canvas groups above, multiplied
  int sortingOrder = 0;
  bool overlay = true;  // a screen overlay canvas (else camera or world space)
  // For hit tests: no rotation above (canvasRect is exact), and the pointer may hit it (an enabled
  // GraphicRaycaster, no canvas group with blocksRaycasts off).
  bool axisAligned = true;
  bool hittable = true;

  // The colour to draw with now: the graphic's draw colour with the group alpha applied.
  Color FinalColor() const;
};

}  // namespace engine
