#pragma once

#include "engine/core/MulticastDelegate.h"
#include "engine/data/Reflection.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A Selectable that calls its onClick listeners when clicked (down and up over it) while
// interactable. Clicks on a button that is not interactable (its flag, a canvas group, disabled)
// do nothing.
class Button final : public Selectable, public IPointerClickHandler {
 public:
  ENGINE_COMPONENT(Button, Selectable)

  MulticastDelegate<> onClick;

  void OnPointerClick(PointerEventData& eventData) override;
  // Clicks it in code, as a tap would (nothing when not interactable).
  void Press();
};

}  // namespace engine
