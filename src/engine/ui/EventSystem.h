#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class UiWorld;
class World;

// Routes pointer input to UI objects; one per UiWorld. The front end (or a test) feeds it —
// this is the input module: PointerDown / PointerMove / PointerUp / Scroll in screen pixels from
// the bottom-left, one pointerId per finger (the mouse is pointer 0). Each call lays out changed
// canvases first and delivers its events at once.
//
// Hit testing: the topmost graphic under the point in draw order (see Canvas) whose raycastTarget
// is on, that is enabled on an active object, inside every RectMask2D above it, under an enabled
// GraphicRaycaster and not under a canvas group with blocksRaycasts off. Events then go to the
// first handler on the hit object or its parents (see PointerHandlers.h).
//   down  pointer down to the handler; the press belongs to it (or to the click handler); the
//         drag target is the nearest IDragHandler
//   move  once the pointer is dragThreshold pixels from where it went down: begin drag, then a drag
//         event per move. When the drag target is not the pressed object the press is given up
//         (pointer up to it, no click), as a scroll list takes over from its buttons
//   up    pointer up to the pressed object; click when released over that same object; end drag
// A touch leaves on release (exit events); the mouse would stay, but all pointers behave as
// touches here.
class EventSystem {
 public:
  explicit EventSystem(UiWorld& ui);
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // The event system of World::Current()'s UI world, or null.
  static EventSystem* current();

  // Pixels a pressed pointer moves before a drag begins.
  float dragThreshold = 10.0f;

  void PointerDown(const glm::vec2& position, int pointerId = 0, int button = 0);
  void PointerMove(const glm::vec2& position, int pointerId = 0);
  void PointerUp(const glm::vec2& position, int pointerId = 0);
  // A wheel / two-finger scroll at the position (delta in lines, y up).
  void Scroll(const glm::vec2& position, const glm::vec2& delta);
  // Forgets every pointer (focus lost): pressed objects get pointer up and end drag, no click.
  void CancelAll();

  // The back key (Escape in the front end): calls the onBack listeners in the order they were
  // added (the game's layer manager is the one that listens). False when nobody listens.
  bool PressBack();
  MulticastDelegate<> onBack;

  // Every graphic under the point, topmost first.
  std::vector<RaycastResult> RaycastAll(const glm::vec2& screenPosition);
  // The topmost one (invalid when nothing is hit).
  RaycastResult Raycast(const glm::vec2& screenPosition);
  // True when the pointer is down or hovering over a UI graphic.
  bool IsPointerOverGameObject(int pointerId = 0) const;
  const PointerEventData* pointer(int pointerId) const;

  // Pointer downs so far, wherever they landed (UI or not): a reader that remembers the count
  // sees whether a touch went down since it last looked.
  std::uint64_t pointerDownCount() const { return _pointerDownCount; }

  // The object selected last (a pressed Selectable), or null.
  GameObject* currentSelectedGameObject() const { return _selected.Get(); }
  void SetSelectedGameObject(GameObject* object) { _selected = object; }

 private:
  PointerEventData& Data(int pointerId);
  // Hit tests against the draw list as the last layout left it.
  std::vector<RaycastResult> RaycastLaidOut(const glm::vec2& screenPosition, bool topOnly) const;
  RaycastResult RaycastTop(const glm::vec2& screenPosition) const;
  void UpdateHover(PointerEventData& data, GameObject* target);
  void ProcessMove(PointerEventData& data, const glm::vec2& position);
  void Release(PointerEventData& data, bool allowClick);

  UiWorld* _ui;
  std::map<int, PointerEventData> _pointers;
  Ref<GameObject> _selected;
  std::uint64_t _pointerDownCount = 0;
};

}  // namespace engine
