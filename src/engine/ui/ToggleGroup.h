#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/data/Reflection.h"

namespace engine {

class Toggle;

// Toggles whose _group is this one act as radio buttons: turning one on turns the others off.
// Without allowSwitchOff the one that is on cannot be turned off by a click.
class ToggleGroup final : public Behaviour {
 public:
  ENGINE_COMPONENT(ToggleGroup, Behaviour)
  static void Reflect(TypeBuilder<ToggleGroup>& t) {
    t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
  }

  bool allowSwitchOff = false;

  // Enabled toggles on active objects in the group, in the order they joined.
  std::vector<Toggle*> toggles() const;
  Toggle* firstActiveToggle() const;
  bool AnyTogglesOn() const;
  void SetAllTogglesOff(bool sendCallback = true);

  // ---- used by Toggle
  void NotifyToggleOn(Toggle* toggle, bool sendCallback);
  void Register(Toggle* toggle);
  void Unregister(Toggle* toggle);

 private:
  std::vector<Toggle*> _toggles;
};

}  // namespace engine
