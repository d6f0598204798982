/*
 * Keeps the radio-button rule for toggles that registered themselves: when one turns on, the other
 * active ones get Set(false). Loops over toggles() walk a copy, so listeners may enable or disable
 * toggles meanwhile.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : _toggles)
    if (t->isActiveAndEnabled()) out.push_back(t);
  return out;
}

Toggle* ToggleGroup::firstActiveToggle() const {
  for (Toggle* t : toggles())
    if (t->isOn) return t;
  return nullptr;
}

bool ToggleGroup::AnyTogglesOn() const { return firstActiveToggle() != nullptr; }

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  bool allow = allowSwitchOff;
  // Lifted for the loop, since Set(false) would refuse to turn off the last toggle that is on.
  allowSwitchOff = true;
  for (Toggle* t : toggles()) t->Set(false, sendCallback);
  allowSwitchOff = allow;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  for (Toggle* t : toggles())
    if (t != toggle) t->Set(false, sendCallback);
}

void ToggleGroup::Register(Toggle* toggle) {
  if (std::find(_toggles.begin(), _toggles.end(), toggle) == _toggles.end()) _toggles.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
  _toggles.erase(std::remove(_toggles.begin(), _toggles.end(), toggle), _toggles.end());
}

}  // namespace engine
