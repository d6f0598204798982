/*
 * Derives the order afresh from the layer's value on each call, never adding to the old one, so
 * restacking cannot drift: parent 20 with addOrder 2 gives 22.
 */
#include "game/ui/UIChildCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/ui/Canvas.h"

namespace game {

void UIChildCanvas::ResetOrder(int parentOrder) {
  engine::GameObject* go = gameObject();
  if (!go) return;
  if (auto* canvas = go->GetComponent<engine::Canvas>()) {
    canvas->sortingOrder = parentOrder + addOrder;
  } else if (auto* renderer = go->GetComponent<engine::SpriteRenderer>()) {
    renderer->sortingOrder = parentOrder + addOrder;
  }
}

}  // namespace game
