/*
 * Turns a click into opening another layer, directly or through the own layer's one-shot close
 * listener.
 */
#include "game/screens/ButtonOpenLayer.h"

#include <functional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/ui/AbsUICanvas.h"
#include "game/ui/UICanvasController.h"

namespace game {

namespace {

// Walks from the button's object up through its parents, so the nearest enclosing layer wins. Null
// when there is none, and the click then opens the other layer directly.
AbsUICanvas* OwnLayer(engine::GameObject* go) {
  for (engine::Transform* t = go->transform(); t; t = t->parent())
    if (AbsUICanvas* layer = t->gameObject()->GetComponent<AbsUICanvas>()) return layer;
  return nullptr;
}

void Open(UICanvasKey key) {
  if (UICanvasController* layers = UICanvasController::Instance()) layers->ShowLayer(key);
}

}  // namespace

void CloseThenShowLayer(AbsUICanvas& layer, UICanvasKey key) {
  // The listener already held moves into the new one and runs first; plain assignment would drop
  // it. Both happen before Close, which may use the listener.
  std::function<void()> before = std::move(layer.OnClosePanel);
  layer.OnClosePanel = [before = std::move(before), key] {
    if (before) before();
    Open(key);
  };
  layer.Close();
}

void ButtonOpenLayer::Awake() {
  if (!button) button = GetComponent<engine::Button>();
  engine::Button* b = button.Get();
  if (!b) {
    engine::Log::Warning("ButtonOpenLayer needs a Button: " + gameObject()->name());
    return;
  }
  engine::Ref<ButtonOpenLayer> self(this);
  _click = b->onClick.Subscribe([self] {
    if (ButtonOpenLayer* me = self.Get()) me->OnClick();
  });
}

void ButtonOpenLayer::OnDestroy() { _click.Reset(); }

void ButtonOpenLayer::OnClick() {
  AbsUICanvas* own = closeOwnLayer ? OwnLayer(gameObject()) : nullptr;
  if (own)
    CloseThenShowLayer(*own, layerKey);
  else
    Open(layerKey);
}

}  // namespace game
