#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Text.h"

namespace game {

// The small notice that tells the player their progress is not being saved (an unwritable data
// folder, a full disk). It lives under the root object, so it stays across scene loads, and
// follows the current store each frame: while the store's last save failed, the panel is shown with
// the message and the store's reason; once a save works again it goes. The store itself logs the
// failure once and the recovery once.
class SaveNotice : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(SaveNotice, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<SaveNotice>& t) {
    t.Field("_panel", &SaveNotice::_panel)
        .Field("_label", &SaveNotice::_label)
        .Field("message", &SaveNotice::message);
  }

  // ---- authored
  // Shown and hidden as a whole; starts hidden.
  engine::Ref<engine::GameObject> _panel;
  engine::Ref<engine::Text> _label;
  // The label's text; {0} is the reason the store gives.
  std::string message;

  void Update() override;

 private:
  std::string _shown;  // the reason on display; empty while hidden
};

}  // namespace game
