#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/Reflection.h"

namespace engine {

// Lets pointer events reach the graphics of the canvas on its object. A graphic is hit only when
// the nearest canvas above it that has a GraphicRaycaster has it enabled (a nested canvas without
// one uses its parent's).
class GraphicRaycaster final : public Behaviour {
 public:
  ENGINE_COMPONENT(GraphicRaycaster, Behaviour)

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
