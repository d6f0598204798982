#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/Reflection.h"

namespace game {

// On a nested canvas or an ordered renderer inside a layer: keeps its drawing order `addOrder`
// above the layer's, which changes whenever the layer is stacked (AbsUICanvas::SetSortOrder).
class UIChildCanvas : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(UIChildCanvas, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<UIChildCanvas>& t) {
    t.Field("addOrder", &UIChildCanvas::addOrder);
  }

  // ---- authored
  int addOrder = 0;

  // A canvas on the object gets the drawing order parentOrder + addOrder; otherwise a
  // SpriteRenderer gets it (the engine's only renderer with a drawing order: its particle effects
  // have none); otherwise nothing changes.
  void ResetOrder(int parentOrder);
};

}  // namespace game
