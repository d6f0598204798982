#pragma once

#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class RectTransform;

// A value between minValue and maxValue (whole numbers with wholeNumbers). _fillRect (anchored
// from the start edge to the value) and _handleRect (anchored at the value) follow it. Pressing or
// dragging sets the value from the pointer's place along the slider's own rectangle.
class Slider final : public Selectable, public IDragHandler, public IBeginDragHandler {
 public:
  ENGINE_COMPONENT(Slider, Selectable)
  static void Reflect(TypeBuilder<Slider>& t) {
    t.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value)
        .Field("direction", &Slider::direction)
        .Field("_fillRect", &Slider::_fillRect)
        .Field("_handleRect", &Slider::_handleRect);
  }

  // ---- authored fields
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  float value = 0.0f;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> _fillRect;
  Ref<RectTransform> _handleRect;

  MulticastDelegate<float> onValueChanged;

  // Clamped (and rounded with wholeNumbers); onValueChanged runs when it changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float v);

  void Awake() override;
  void LateUpdate() override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;

 private:
  float Clamp(float v) const;
  void UpdateVisuals();
  void SetFromPointer(const PointerEventData& eventData);
};

}  // namespace engine
