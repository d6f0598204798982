/*
 * Moves a content rectangle over a viewport by drag, scroll events, inertia or a normalized value.
 * Each works out a wanted anchoredPosition and passes it to SetContentPosition, which holds
 * disabled axes, clamps and notifies listeners. OnBeginDrag stores the starting pointer and
 * content positions that OnDrag measures from. LateUpdate estimates velocity while dragging and
 * coasts on it once OnEndDrag has cleared the flag.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = _viewport.Get()) return v;
  return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
}

bool ScrollRect::PointerToViewLocal(const glm::vec2& screen, glm::vec2& local) const {
  RectTransform* view = viewRect();
  if (!view) return false;
  Canvas* canvas = view->canvas();
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(
      view, screen, canvas ? canvas->eventCamera() : nullptr, local);
}

// How far the content must move to stay over the viewport (content is a child of the viewport).
glm::vec2 ScrollRect::ClampOffset(const glm::vec2& position) const {
  RectTransform* content = _content.Get();
  RectTransform* view = viewRect();
  if (!content || !view) return glm::vec2(0.0f);
  Rect viewR = view->rect();
  RectTransform* parent = content->parentRect();
  Rect parentR = parent ? parent->rect() : viewR;
  glm::vec2 pivotPos;
  // Built from the candidate position, so a move is tested before it is written. Adding pivotPos
  // then takes the pivot-relative rectangle into the parent's space for comparison with the view.
  Rect local = RectTransform::ComputeRect(parentR, content->anchorMin, content->anchorMax, content->pivot,
                                          content->sizeDelta, position, &pivotPos);
  glm::vec2 lo = pivotPos + local.min(), hi = pivotPos + local.max();
  glm::vec2 offset(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    float contentSize = hi[axis] - lo[axis], viewSize = viewR.size()[axis];
    if (contentSize <= viewSize) {
      // Smaller than the view: pinned to the top (vertical) or the left (horizontal).
      offset[axis] = axis == 1 ? viewR.max()[axis] - hi[axis] : viewR.min()[axis] - lo[axis];
    } else if (lo[axis] > viewR.min()[axis]) {
      // The content is larger than the view here, so at most one edge can leave a gap. A content
      // bottom at -30 over a view bottom at -50 gives -20, moving it down.
      offset[axis] = viewR.min()[axis] - lo[axis];
    } else if (hi[axis] < viewR.max()[axis]) {
      offset[axis] = viewR.max()[axis] - hi[axis];
    }
  }
  return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
  RectTransform* content = _content.Get();
  if (!content) return;
  if (!horizontal) position.x = content->anchoredPosition.x;
  if (!vertical) position.y = content->anchoredPosition.y;
  if (movementType == ScrollMovementType::Clamped) {
    glm::vec2 offset = ClampOffset(position);
    if (horizontal) position.x += offset.x;
    if (vertical) position.y += offset.y;
  }
  // Pushing on against a clamped edge ends here, without an event.
  if (position == content->anchoredPosition) return;
  content->anchoredPosition = position;
  onValueChanged.Invoke(glm::vec2(0.0f, verticalNormalizedPosition()));
}

float ScrollRect::verticalNormalizedPosition() const {
  RectTransform* content = _content.Get();
  RectTransform* view = viewRect();
  if (!content || !view) return 0.0f;
  Rect viewR = view->rect();
  RectTransform* parent = content->parentRect();
  glm::vec2 pivotPos;
  Rect local =
      RectTransform::ComputeRect(parent ? parent->rect() : viewR, content->anchorMin, content->anchorMax,
                                 content->pivot, content->sizeDelta, content->anchoredPosition, &pivotPos);
  float lo = pivotPos.y + local.yMin();
  float range = local.height - viewR.height;
  // Content that fits counts as being at the top; this also keeps a zero range out of the
  // division.
  if (range <= 0.0f) return 1.0f;
  // With content 300 high and a view of 100, content reaching 50 below the view's bottom gives 50
  // / 200 = 0.25.
  return std::clamp((viewR.yMin() - lo) / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  RectTransform* content = _content.Get();
  RectTransform* view = viewRect();
  if (!content || !view || !std::isfinite(value)) return;
  value = std::clamp(value, 0.0f, 1.0f);
  Rect viewR = view->rect();
  float range = content->rect().height - viewR.height;
  if (range <= 0.0f) return;
  float now = verticalNormalizedPosition();
  glm::vec2 pos = content->anchoredPosition;
  // A higher value shows content nearer the top, so the content moves down: 0.25 to 0.75 over a
  // range of 200 lowers it by 100.
  pos.y -= (value - now) * range;
  bool wasVertical = vertical;
  // SetContentPosition would otherwise keep the old y when vertical scrolling is off.
  vertical = true;
  SetContentPosition(pos);
  vertical = wasVertical;
  _velocity = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  RectTransform* content = _content.Get();
  if (eventData.button != 0 || !content) return;
  // From where the finger went down, so the content stays under it past the drag threshold.
  glm::vec2 local;
  if (!PointerToViewLocal(eventData.pressPosition, local)) return;
  _dragging = true;
  _velocity = glm::vec2(0.0f);
  _pointerStart = local;
  _contentStart = content->anchoredPosition;
  // Keeps movement from before the drag out of the first velocity sample.
  _prevPosition = _contentStart;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!_dragging || !_content.Get()) return;
  glm::vec2 local;
  if (!PointerToViewLocal(eventData.position, local)) return;
  // Measured from the drag's start, not from the last event, so movement lost to the clamp does
  // not shift the content against the pointer.
  SetContentPosition(_contentStart + (local - _pointerStart));
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  (void)eventData;
  _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
  RectTransform* content = _content.Get();
  if (!content) return;
  glm::vec2 pos = content->anchoredPosition;
  if (vertical) pos.y -= eventData.scrollDelta.y * scrollSensitivity;
  // With only horizontal scrolling on, the y scroll delta drives x.
  if (horizontal) pos.x += (vertical ? eventData.scrollDelta.x : eventData.scrollDelta.y) * scrollSensitivity;
  _velocity = glm::vec2(0.0f);
  SetContentPosition(pos);
}

void ScrollRect::LateUpdate() {
  RectTransform* content = _content.Get();
  if (!content) return;
  const float dt = Time::unscaledDeltaTime();
  if (dt <= 0.0f) return;
  glm::vec2 pos = content->anchoredPosition;
  if (_dragging) {
    if (inertia) {
      glm::vec2 v = (pos - _prevPosition) / dt;
      // Eases toward the current speed: at dt 0.02 by 20% of the difference, from 0.1 up fully.
      // Holding still therefore drains the velocity before release.
      _velocity = _velocity + (v - _velocity) * std::min(1.0f, dt * 10.0f);
    }
  } else if (inertia && (_velocity.x != 0.0f || _velocity.y != 0.0f)) {
    // Raising to dt makes the decay independent of frame rate: two half-second steps multiply to
    // the same 0.135 as one full second.
    float keep = std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    _velocity *= keep;
    if (glm::length(_velocity) < 1.0f) _velocity = glm::vec2(0.0f);
    glm::vec2 target = pos + _velocity * dt;
    SetContentPosition(target);
    // Read back because SetContentPosition may have clamped the target or held a disabled axis.
    glm::vec2 now = content->anchoredPosition;
    // Stopped by the clamp: no more speed along that axis.
    if (now.x != target.x) _velocity.x = 0.0f;
    if (now.y != target.y) _velocity.y = 0.0f;
  } else if (!inertia) {
    _velocity = glm::vec2(0.0f);
  }
  _prevPosition = content->anchoredPosition;
}

}  // namespace engine
