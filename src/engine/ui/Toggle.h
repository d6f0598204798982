#pragma once

#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off switch: a click flips isOn (within a ToggleGroup, see there) and calls
// onValueChanged(isOn). _graphic (the check mark) is shown while on (its rendererAlpha 1, else 0).
class Toggle final : public Selectable, public IPointerClickHandler {
 public:
  ENGINE_COMPONENT(Toggle, Selectable)
  static void Reflect(TypeBuilder<Toggle>& t) {
    t.Field("isOn", &Toggle::isOn).Field("_graphic", &Toggle::_graphic).Field("_group", &Toggle::_group);
  }

  // ---- authored fields
  bool isOn = true;
  Ref<Graphic> _graphic;
  Ref<ToggleGroup> _group;

  MulticastDelegate<bool> onValueChanged;

  // Changes isOn; onValueChanged runs when it changed.
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& eventData) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // ---- used by ToggleGroup
  void Set(bool value, bool sendCallback);

 private:
  void ShowGraphic();
  ToggleGroup* _joined = nullptr;
};

}  // namespace engine
