/*
 * Turns pointer events and the interactable switch into one state and writes that state's colour
 * to a graphic's tintColor. The pointer handlers record two flags and refresh the tint at once,
 * while LateUpdate refreshes it again to pick up changes that no pointer event reports. The state
 * is worked out on demand and not stored, so the two flags are all that OnDisable has to clear.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::InteractableOf(gameObject());
}

SelectionState Selectable::currentState() const {
  // The order of the tests is the priority: Disabled hides both flags, and a held press stays
  // Pressed after the pointer leaves.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (_pointerDown) return SelectionState::Pressed;
  if (_pointerInside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Graphic* Selectable::targetGraphic() const { return _targetGraphic.Get(); }

void Selectable::Awake() {
  // An authored target is kept; the lookup only fills an empty one.
  if (!_targetGraphic && gameObject()) _targetGraphic = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() { UpdateVisualState(); }

void Selectable::OnDisable() {
  _pointerDown = false;
  _pointerInside = false;
  // Writes the normal colour directly, because currentState() gives Disabled for a component that
  // is not active and enabled.
  if (transition == SelectionTransition::ColorTint)
    if (Graphic* g = targetGraphic()) g->tintColor = colors.normalColor * colors.colorMultiplier;
}

void Selectable::LateUpdate() { UpdateVisualState(); }

void Selectable::UpdateVisualState() {
  if (transition != SelectionTransition::ColorTint) return;
  Graphic* g = targetGraphic();
  if (!g) return;
  Color tint = colors.normalColor;
  switch (currentState()) {
    case SelectionState::Highlighted: tint = colors.highlightedColor; break;
    case SelectionState::Pressed: tint = colors.pressedColor; break;
    case SelectionState::Disabled: tint = colors.disabledColor; break;
    default: break;
  }
  g->tintColor = tint * colors.colorMultiplier;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != 0) return;
  _pointerDown = true;
  UpdateVisualState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != 0) return;
  _pointerDown = false;
  UpdateVisualState();
}

void Selectable::OnPointerEnter(PointerEventData& eventData) {
  (void)eventData;
  _pointerInside = true;
  UpdateVisualState();
}

void Selectable::OnPointerExit(PointerEventData& eventData) {
  (void)eventData;
  _pointerInside = false;
  UpdateVisualState();
}

}  // namespace engine
