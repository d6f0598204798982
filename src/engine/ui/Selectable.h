#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiTypes.h"

namespace engine {

// Base of the controls (Button, Toggle, Slider): the interactable switch and the state tint.
// It is interactable when its own flag is on, it is enabled on an active object, and every canvas
// group above allows interaction. The ColorTint transition sets its target graphic's tintColor to
// the state's colour (normal, highlighted while the pointer is over it, pressed while held,
// disabled when not interactable) at once. _targetGraphic defaults to the Graphic on the object.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  ENGINE_COMPONENT(Selectable, Behaviour)
  static void Reflect(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("_targetGraphic", &Selectable::_targetGraphic);
  }

  // ---- authored fields
  bool interactable = true;
  SelectionTransition transition = SelectionTransition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> _targetGraphic;

  bool IsInteractable() const;
  // The state as shown now (Disabled whenever not interactable).
  SelectionState currentState() const;
  bool isPointerInside() const { return _pointerInside; }
  bool isPointerDown() const { return _pointerDown; }
  Graphic* targetGraphic() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;

  // Applies the tint of the current state (also done every LateUpdate, so group changes show).
  void UpdateVisualState();

 private:
  bool _pointerInside = false;
  bool _pointerDown = false;
};

}  // namespace engine
