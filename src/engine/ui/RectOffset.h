/*
 * Holds four whole-number edge widths, sums them per axis and registers them by name for
 * reflection.
 */
#pragma once

#include "engine/data/Reflection.h"

namespace engine {

// Padding of a layout group, in canvas units.
struct RectOffset {
  ENGINE_STRUCT(RectOffset)
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  // Sum of both sides: left 4 and right 6 give 10.
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }

  static void Reflect(TypeBuilder<RectOffset>& t) {
    t.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
  }
};

}  // namespace engine
