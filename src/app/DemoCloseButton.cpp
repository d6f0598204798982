/*
 * Ties a button's click to hiding a panel: the click handler looks up both the component and the
 * panel through Refs at click time, so it does nothing if either is gone.
 */
#include "app/DemoCloseButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace app {

void DemoCloseButton::Awake() {
  engine::Button* button = GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Warning("DemoCloseButton needs a Button on its object: " + gameObject()->name());
    return;
  }
  engine::Ref<DemoCloseButton> self(this);
  _click = button->onClick.Subscribe([self] {
    if (DemoCloseButton* me = self.Get())
      if (engine::GameObject* panel = me->_panel.Get()) panel->SetActive(false);
  });
}

void DemoCloseButton::OnDestroy() { _click.Reset(); }

}  // namespace app
