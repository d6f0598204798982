#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/Reflection.h"

namespace engine {

// Clips the children of its object to its rectangle (scroll lists): the renderer cuts their
// drawing to the clip rect, and pointers outside it do not hit them. Nested masks intersect.
// The clip rect is axis-aligned in canvas space.
class RectMask2D final : public Behaviour {
 public:
  ENGINE_COMPONENT(RectMask2D, Behaviour)

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
