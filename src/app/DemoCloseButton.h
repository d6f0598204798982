#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"

namespace engine {
class Button;
}

namespace app {

// A stand-in for the game's popups in the front end's demo scene: on the object of a Button, a
// click deactivates `_panel` (the popup). Listens from Awake until it is destroyed.
class DemoCloseButton final : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(DemoCloseButton, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<DemoCloseButton>& t) {
    t.Field("_panel", &DemoCloseButton::_panel);
  }

  engine::Ref<engine::GameObject> _panel;

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::EventSubscription _click;
};

}  // namespace app
