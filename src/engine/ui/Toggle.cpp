/*
 * Runs an on/off switch and its membership of a radio group. _group is the group asked for, while
 * _joined records the one this toggle registered with. Clicks and both setters funnel into Set,
 * which applies the group's rule, updates the graphic, tells the group and then calls the
 * listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::Awake() {
  Selectable::Awake();
  ShowGraphic();
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  SetGroup(_group.Get());
  ShowGraphic();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (_joined) {
    // A group that is being destroyed may go first; its handle tells.
    if (_group.Raw() == _joined && _group) _joined->Unregister(this);
    _joined = nullptr;
  }
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (_joined && _group.Raw() == _joined && _group) _joined->Unregister(this);
  _joined = nullptr;
  _group = group;
  if (group && isActiveAndEnabled()) {
    group->Register(this);
    _joined = group;
    if (isOn) group->NotifyToggleOn(this, true);
  }
}

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool sendCallback) {
  if (isOn == value) return;
  ToggleGroup* group = _group.Get();
  // The one toggle that is on in a group cannot go off unless the group allows it.
  if (!value && group && _joined == group && !group->allowSwitchOff && isActiveAndEnabled()) {
    bool another = false;
    for (Toggle* t : group->toggles())
      if (t != this && t->isOn) another = true;
    if (!another) return;
  }
  // isOn changes before the group is told: without allowSwitchOff, each other toggle's Set(false)
  // looks for another one that is on, finds this one, and so may go off.
  isOn = value;
  ShowGraphic();
  if (value && group && _joined == group) group->NotifyToggleOn(this, sendCallback);
  if (sendCallback) onValueChanged.Invoke(isOn);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = _graphic.Get()) g->rendererAlpha = isOn ? 1.0f : 0.0f;
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != 0 || !IsInteractable()) return;
  SetIsOn(!isOn);
}

}  // namespace engine
