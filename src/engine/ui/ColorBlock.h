/*
 * Groups the state tints and their multiplier as plain data, and registers each field by name for
 * reflection.
 */
#pragma once

#include "engine/data/Reflection.h"
#include "engine/math/Color.h"

namespace engine {

// The tints of a Selectable's ColorTint transition, multiplied into its target graphic's colour.
struct ColorBlock {
  ENGINE_STRUCT(ColorBlock)
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  // Differs from the pressed tint only in its alpha: multiplied in, 0.5 halves the graphic's
  // opacity as well as greying it.
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;

  static void Reflect(TypeBuilder<ColorBlock>& t) {
    t.Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier);
  }
};

}  // namespace engine
