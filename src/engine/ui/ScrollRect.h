#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class RectTransform;

// A scroll list: dragging inside it moves _content (usually a child of _viewport with a
// RectMask2D, sized by a layout group and a ContentSizeFitter) along the enabled axes. Clamped
// keeps the content covering the viewport (or pinned to its top / left when smaller). With
// inertia the content keeps moving after release and slows down by decelerationRate per second.
// Scroll events move it by scrollSensitivity per line.
class ScrollRect final : public Behaviour,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
 public:
  ENGINE_COMPONENT(ScrollRect, Behaviour)
  static void Reflect(TypeBuilder<ScrollRect>& t) {
    t.Field("_content", &ScrollRect::_content)
        .Field("_viewport", &ScrollRect::_viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
  }

  // ---- authored fields
  Ref<RectTransform> _content;
  Ref<RectTransform> _viewport;  // null: this object's rectangle
  bool horizontal = false;
  bool vertical = true;
  ScrollMovementType movementType = ScrollMovementType::Clamped;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  float scrollSensitivity = 40.0f;

  MulticastDelegate<glm::vec2> onValueChanged;  // (0, verticalNormalizedPosition) after each move

  glm::vec2 velocity() const { return _velocity; }
  void StopMovement() { _velocity = glm::vec2(0.0f); }
  // Where the view is over the content: 1 at the top, 0 at the bottom (1 when nothing to scroll).
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);
  bool isDragging() const { return _dragging; }

  void LateUpdate() override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

 private:
  RectTransform* viewRect() const;
  bool PointerToViewLocal(const glm::vec2& screen, glm::vec2& local) const;
  void SetContentPosition(glm::vec2 position);
  glm::vec2 ClampOffset(const glm::vec2& position) const;

  bool _dragging = false;
  glm::vec2 _pointerStart{0.0f};
  glm::vec2 _contentStart{0.0f};
  glm::vec2 _velocity{0.0f};
  glm::vec2 _prevPosition{0.0f};
};

}  // namespace engine
