#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Button.h"

namespace game {

// The click sound of a button: on its first frame, if its object has a button, every click of it
// plays UI_Touch.
class ButtonSound : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(ButtonSound, engine::Behaviour)

  void Start() override;
  void OnDestroy() override;

 private:
  engine::EventSubscription _click;
};

}  // namespace game
