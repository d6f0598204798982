#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/ui/Rect.h"

namespace engine {

// One picture of the UI atlas (data/ui/atlas.json): where it is in atlas.png and how big it is.
struct Sprite {
  std::string name;
  // Pixels of atlas.png, x from the left and y from the top edge (as image tools show them).
  Rect rect;
  // The size an Image gets from SetNativeSize, in canvas units.
  glm::vec2 nativeSize{0.0f};
  // 9-slice borders in pixels: left, bottom, right, top (all 0: not sliceable).
  glm::vec4 border{0.0f};

  bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

}  // namespace engine
