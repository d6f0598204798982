#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Button.h"
#include "game/ui/UICanvasKey.h"

namespace game {

class AbsUICanvas;

// Closes `layer` and opens the layer `key` once it has hidden: the opening is added to the
// layer's one-shot close listener (after what it already held), then the layer closes.
void CloseThenShowLayer(AbsUICanvas& layer, UICanvasKey key);

// A button of a screen's template that opens another layer by its key. With closeOwnLayer the
// layer the button sits in closes first and the other one opens once it has hidden (as the pause
// screen opens the quit confirmation); otherwise the other layer opens on top. A key without a
// template is logged by the layer manager and opens nothing.
class ButtonOpenLayer : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(ButtonOpenLayer, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<ButtonOpenLayer>& t) {
    t.Field("button", &ButtonOpenLayer::button)
        .Field("layerKey", &ButtonOpenLayer::layerKey)
        .Field("closeOwnLayer", &ButtonOpenLayer::closeOwnLayer);
  }

  // ---- authored
  engine::Ref<engine::Button> button;  // the button on the object when not set
  UICanvasKey layerKey = UICanvasKey::NONE;
  bool closeOwnLayer = false;

  void Awake() override;
  void OnDestroy() override;
  void OnClick();

 private:
  engine::EventSubscription _click;
};

}  // namespace game
