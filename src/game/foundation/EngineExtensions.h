#pragma once

#include "engine/physics/LayerMask.h"

namespace game {

// Small additions to engine types.
class EngineExtensions {
 public:
  // Whether bit `layer` (0..31) of the mask is set; false for other numbers.
  static bool Contains(engine::LayerMask mask, int layer) { return engine::LayerMask::Contains(mask, layer); }
};

}  // namespace game
