/*
 * Keeps a number inside a range, shows it by moving the anchors of a fill and a handle, and sets
 * it from the pointer. A press or drag becomes a fraction of a rectangle, then a value through
 * SetNormalizedValue and SetValue, which redraws and notifies. LateUpdate also redraws, so direct
 * writes to the public fields show without a setter call, though without an event.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

float Slider::Clamp(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // NaN and both infinities become the lower limit, since clamping cannot order NaN.
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  // Rounding can leave the range: with limits 0 and 2.5, the value 2.5 rounds to 3 and is brought
  // back to 2.5.
  return std::clamp(v, lo, hi);
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  // A reversed range works because both differences change sign: from 10 to 0, the value 2.5 gives
  // -7.5 / -10 = 0.75.
  return std::clamp((Clamp(value) - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) {
  if (!std::isfinite(v)) return;
  SetValue(minValue + (maxValue - minValue) * std::clamp(v, 0.0f, 1.0f));
}

void Slider::SetValue(float v) {
  float clamped = Clamp(v);
  // Compared after rounding, so with wholeNumbers a drag from 3.2 to 3.4 stays at 3 and sends no
  // event.
  if (clamped == value) return;
  value = clamped;
  UpdateVisuals();
  onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float v) {
  value = Clamp(v);
  UpdateVisuals();
}

void Slider::Awake() {
  Selectable::Awake();
  value = Clamp(value);
  UpdateVisuals();
}

void Slider::LateUpdate() {
  Selectable::LateUpdate();
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const int axis =
      direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
  const bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const float n = normalizedValue();
  if (RectTransform* fill = _fillRect.Get()) {
    glm::vec2 aMin = fill->anchorMin, aMax = fill->anchorMax;
    // Only the slider's axis changes. With n = 0.25 a reversed fill spans 0.75 to 1 and the handle
    // sits at 0.75.
    aMin[axis] = reverse ? 1.0f - n : 0.0f;
    aMax[axis] = reverse ? 1.0f : n;
    if (fill->anchorMin != aMin || fill->anchorMax != aMax) fill->SetAnchors(aMin, aMax);
  }
  if (RectTransform* handle = _handleRect.Get()) {
    glm::vec2 aMin = handle->anchorMin, aMax = handle->anchorMax;
    aMin[axis] = aMax[axis] = reverse ? 1.0f - n : n;
    if (handle->anchorMin != aMin || handle->anchorMax != aMax) handle->SetAnchors(aMin, aMax);
  }
}

void Slider::SetFromPointer(const PointerEventData& eventData) {
  RectTransform* area = nullptr;
  // Anchors are fractions of the parent, so measuring in the fill's parent makes the fill end
  // under the pointer.
  if (RectTransform* fill = _fillRect.Get()) area = fill->parentRect();
  if (!area) area = gameObject()->GetComponent<RectTransform>();
  if (!area) return;
  Canvas* canvas = area->canvas();
  glm::vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
          area, eventData.position, canvas ? canvas->eventCamera() : nullptr, local))
    return;
  const int axis =
      direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
  const bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  Rect r = area->rect();
  float size = r.size()[axis];
  if (size <= 0.0f) return;
  // With a rectangle from -100 to 100, a local 50 gives 150 / 200 = 0.75, or 0.25 when reversed.
  float n = std::clamp((local[axis] - r.min()[axis]) / size, 0.0f, 1.0f);
  SetNormalizedValue(reverse ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (eventData.button == 0 && IsInteractable()) SetFromPointer(eventData);
}

void Slider::OnBeginDrag(PointerEventData& eventData) { (void)eventData; }

void Slider::OnDrag(PointerEventData& eventData) {
  if (eventData.button == 0 && IsInteractable()) SetFromPointer(eventData);
}

}  // namespace engine
