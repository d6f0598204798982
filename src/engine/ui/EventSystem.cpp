/*
 * Turns raw pointer calls into hit tests, hover changes and handler calls on game objects. The
 * public entry points run the UI update where they need fresh geometry, then test the point
 * against the draw list that update left behind, so RaycastTop and RaycastLaidOut depend on their
 * caller having done it. State for each finger lives in a PointerEventData entry that survives
 * between calls: a press fills in the press and drag targets, moves read them, and Release clears
 * them. Handlers can destroy or disable objects at any point, so targets are kept as Refs and
 * fetched again after calls into handlers.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiWorld.h"

namespace engine {

namespace {

// Uses the same enabled-and-castable test as Execute, so a disabled handler does not stop the
// search up the parents.
template <class H>
bool HasHandler(const GameObject* go) {
  for (const auto& c : go->components())
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
  return false;
}

// Calls every enabled handler of type H on the object; false when it has none.
template <class H, class F>
bool Execute(GameObject* go, const char* what, F&& call) {
  if (!go || go->IsDestroyed() || !go->activeInHierarchy()) return false;
  // The handlers are gathered before the first call, because a handler may add or remove
  // components and upset a loop running over components().
  std::vector<Ref<Component>> handlers;
  for (const auto& c : go->components())
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
  for (const Ref<Component>& ref : handlers) {
    Component* c = ref.Get();
    // An earlier handler in this list may have destroyed or disabled this one.
    if (!c || !c->isActiveAndEnabled()) continue;
    H* h = dynamic_cast<H*>(c);
    GuardedCall(what, go, [&] { call(h); });
  }
  // Tells whether handlers were found, not whether they ran: one skipped in the loop above still
  // counts.
  return !handlers.empty();
}

// The object itself or its nearest parent with a handler of type H.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (HasHandler<H>(t->gameObject())) return t->gameObject();
  return nullptr;
}

// Only the nearest object with a handler gets the event; it does not travel on to parents beyond
// it. The result is that object, or null when there is none.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, const char* what, F&& call) {
  GameObject* target = GetEventHandler<H>(go);
  if (target) Execute<H>(target, what, call);
  return target;
}

}  // namespace

EventSystem::EventSystem(UiWorld& ui) : _ui(&ui) {}

EventSystem* EventSystem::current() {
  UiWorld* ui = CurrentService<UiWorld>();
  return ui ? &ui->eventSystem() : nullptr;
}

PointerEventData& EventSystem::Data(int pointerId) {
  // Creates the entry on first use. References into a std::map stay valid when other entries are
  // added, so callers can hold this one while handlers run.
  PointerEventData& d = _pointers[pointerId];
  d.pointerId = pointerId;
  return d;
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
  auto it = _pointers.find(pointerId);
  return it == _pointers.end() ? nullptr : &it->second;
}

std::vector<RaycastResult> EventSystem::RaycastAll(const glm::vec2& screen) {
  _ui->Update();
  return RaycastLaidOut(screen, false);
}

std::vector<RaycastResult> EventSystem::RaycastLaidOut(const glm::vec2& screen, bool topOnly) const {
  std::vector<RaycastResult> out;
  const std::vector<UiDrawItem>& items = _ui->lastDrawList();
  // The screen point in each root canvas's space, worked out once per canvas.
  struct CanvasPoint {
    const Canvas* canvas;
    bool hit;
    glm::vec2 point;
  };
  std::vector<CanvasPoint> points;
  // Later items are drawn on top, so walking the list backwards gives the topmost hit first.
  for (size_t k = items.size(); k-- > 0;) {
    const UiDrawItem& item = items[k];
    if (!item.hittable) continue;
    // The raw pointer serves only as a lookup key; the canvas itself is reached through Get()
    // below. If that gives null, the stored hit stays false and the canvas's items are skipped.
    const Canvas* rootRaw = item.rootCanvas.Raw();
    auto it =
        std::find_if(points.begin(), points.end(), [&](const CanvasPoint& e) { return e.canvas == rootRaw; });
    if (it == points.end()) {
      CanvasPoint cp{rootRaw, false, glm::vec2(0.0f)};
      if (const Canvas* root = item.rootCanvas.Get()) cp.hit = root->ScreenToCanvasPoint(screen, cp.point);
      points.push_back(cp);
      it = points.end() - 1;
    }
    if (!it->hit) continue;
    const glm::vec2 p = it->point;
    // Cheap rejections first: most graphics are not under the pointer.
    if (item.clipped && !item.clipRect.Contains(p)) continue;
    // canvasRect settles the matter only for unrotated items. The others are tested further down,
    // in their own space, against localRect.
    if (item.axisAligned && !item.canvasRect.Contains(p)) continue;
    // The draw list dates from the last layout, so the graphic's present state is checked again
    // here.
    Graphic* g = item.graphic.Get();
    if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
    // The third component of 1 makes the inverse matrix apply its translation as well as its
    // rotation and scale.
    glm::vec2 local = glm::vec2(glm::inverse(item.toCanvas) * glm::vec3(p, 1.0f));
    if (!item.axisAligned && !item.localRect.Contains(local)) continue;
    if (!g->IsRaycastLocationValid(local, item.localRect)) continue;
    RaycastResult r;
    r.gameObject = g->gameObject();
    r.graphic = g;
    r.screenPosition = screen;
    r.canvasPosition = p;
    r.sortingOrder = item.sortingOrder;
    r.index = static_cast<int>(out.size());
    out.push_back(r);
    if (topOnly) break;
  }
  return out;
}

RaycastResult EventSystem::Raycast(const glm::vec2& screen) {
  _ui->Update();
  return RaycastTop(screen);
}

RaycastResult EventSystem::RaycastTop(const glm::vec2& screen) const {
  std::vector<RaycastResult> all = RaycastLaidOut(screen, true);
  return all.empty() ? RaycastResult{} : all.front();
}

// Answers from the raycast stored by the pointer's last event, without a new hit test; a pointer
// id not seen before gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const PointerEventData* d = pointer(pointerId);
  return d && d->pointerCurrentRaycast.isValid();
}

// Sends exits from the old object upwards and enters from the new object upwards, both stopping at
// the nearest shared ancestor, which gets neither. Going from panel/buttonA to panel/buttonB exits
// buttonA and enters buttonB, while panel hears nothing. A null target has no shared ancestor, so
// the whole old chain exits.
void EventSystem::UpdateHover(PointerEventData& data, GameObject* target) {
  GameObject* old = data.pointerEnter.Get();
  if (old == target) return;
  std::vector<GameObject*> oldChain, newChain;
  for (Transform* t = old ? old->transform() : nullptr; t; t = t->parent())
    oldChain.push_back(t->gameObject());
  for (Transform* t = target ? target->transform() : nullptr; t; t = t->parent())
    newChain.push_back(t->gameObject());
  GameObject* common = nullptr;
  for (GameObject* g : newChain)
    if (std::find(oldChain.begin(), oldChain.end(), g) != oldChain.end()) {
      common = g;
      break;
    }
  // Stored before any handler runs, so handlers already see the new object in the event data.
  data.pointerEnter = target;
  std::vector<Ref<GameObject>> exits(oldChain.begin(), oldChain.end());
  std::vector<Ref<GameObject>> enters(newChain.begin(), newChain.end());
  for (const Ref<GameObject>& g : exits) {
    if (g.Raw() == common) break;
    Execute<IPointerExitHandler>(g.Get(), "OnPointerExit",
                                 [&](IPointerExitHandler* h) { h->OnPointerExit(data); });
  }
  for (const Ref<GameObject>& g : enters) {
    if (g.Raw() == common) break;
    Execute<IPointerEnterHandler>(g.Get(), "OnPointerEnter",
                                  [&](IPointerEnterHandler* h) { h->OnPointerEnter(data); });
  }
}

void EventSystem::PointerDown(const glm::vec2& position, int pointerId, int button) {
  ++_pointerDownCount;
  PointerEventData& data = Data(pointerId);
  // A second down without an up in between ends the earlier press first, with no click, so its
  // object still gets pointer up and end drag.
  if (data.pressed) Release(data, false);
  data.position = position;
  data.delta = glm::vec2(0.0f);
  data.pressPosition = position;
  data.button = button;
  data.pressed = true;
  data.dragging = false;
  data.used = false;
  data.eligibleForClick = true;
  RaycastResult hit = Raycast(position);  // lays out first
  data.pointerCurrentRaycast = hit;
  data.pointerPressRaycast = hit;
  GameObject* target = hit.gameObject.Get();
  UpdateHover(data, target);
  // The hover handlers may have destroyed the hit object, so it is fetched again.
  target = hit.gameObject.Get();
  GameObject* press = nullptr;
  if (target) {
    press = ExecuteHierarchy<IPointerDownHandler>(target, "OnPointerDown",
                                                  [&](IPointerDownHandler* h) { h->OnPointerDown(data); });
    if (!press) press = GetEventHandler<IPointerClickHandler>(hit.gameObject.Get());
  }
  data.pointerPress = press;
  data.rawPointerPress = hit.gameObject.Get();
  data.pointerDrag = hit.gameObject ? GetEventHandler<IDragHandler>(hit.gameObject.Get()) : nullptr;
  // A press that finds no handler leaves the selection as it was.
  if (press) _selected = press;
}

void EventSystem::ProcessMove(PointerEventData& data, const glm::vec2& position) {
  data.delta = position - data.position;
  data.position = position;
  RaycastResult hit = RaycastTop(position);
  data.pointerCurrentRaycast = hit;
  UpdateHover(data, hit.gameObject.Get());
  if (!data.pressed) return;
  GameObject* drag = data.pointerDrag.Get();
  // Distance is measured from where the press began, not from the last move, so slow movement adds
  // up. With a threshold of 10, a press at (100, 100) starts dragging at (106, 108), since the
  // offset (6, 8) has length 10.
  if (drag && !data.dragging && glm::length(position - data.pressPosition) >= dragThreshold) {
    data.dragging = true;
    Execute<IBeginDragHandler>(drag, "OnBeginDrag", [&](IBeginDragHandler* h) { h->OnBeginDrag(data); });
    // The drag takes over from a press on something else (a button inside a scroll list).
    GameObject* press = data.pointerPress.Get();
    drag = data.pointerDrag.Get();
    if (press != drag) {
      if (press)
        Execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler* h) { h->OnPointerUp(data); });
      data.eligibleForClick = false;
      data.pointerPress = nullptr;
      data.rawPointerPress = nullptr;
    }
  }
  // Fetched again after the calls above. The move that begins a drag also delivers its first
  // OnDrag.
  drag = data.pointerDrag.Get();
  if (data.dragging && drag) Execute<IDragHandler>(drag, "OnDrag", [&](IDragHandler* h) { h->OnDrag(data); });
}

// Sends pointer up, then the click, then end drag, and clears the press state last so that
// handlers can still read it.
void EventSystem::Release(PointerEventData& data, bool allowClick) {
  GameObject* press = data.pointerPress.Get();
  if (press)
    Execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler* h) { h->OnPointerUp(data); });
  if (allowClick) {
    press = data.pointerPress.Get();
    GameObject* current = data.pointerCurrentRaycast.gameObject.Get();
    GameObject* upHandler = current ? GetEventHandler<IPointerClickHandler>(current) : nullptr;
    // Both sides are handler objects, so releasing over a button's label still clicks the button.
    // If the press went to a child with only a down handler, its clickable parent gets no click.
    if (press && press == upHandler && data.eligibleForClick) {
      ++data.clickCount;
      Execute<IPointerClickHandler>(press, "OnPointerClick",
                                    [&](IPointerClickHandler* h) { h->OnPointerClick(data); });
    }
  }
  if (data.dragging) {
    if (GameObject* drag = data.pointerDrag.Get())
      Execute<IEndDragHandler>(drag, "OnEndDrag", [&](IEndDragHandler* h) { h->OnEndDrag(data); });
  }
  data.pressed = false;
  data.dragging = false;
  data.eligibleForClick = false;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  data.pointerDrag = nullptr;
}

void EventSystem::PointerMove(const glm::vec2& position, int pointerId) {
  _ui->Update();
  ProcessMove(Data(pointerId), position);
}

void EventSystem::PointerUp(const glm::vec2& position, int pointerId) {
  _ui->Update();
  PointerEventData& data = Data(pointerId);
  // Without a press, for example after CancelAll, the pointer still moves to the new position and
  // then leaves, so enters and exits stay paired.
  if (!data.pressed) {
    ProcessMove(data, position);
    UpdateHover(data, nullptr);
    return;
  }
  // An unchanged position is not processed again, which avoids an extra drag event; the click test
  // then uses the raycast already stored.
  if (position != data.position) ProcessMove(data, position);
  Release(data, true);
  // A finger leaves the screen.
  UpdateHover(data, nullptr);
  data.pointerCurrentRaycast = RaycastResult{};
}

// Shares pointer 0's entry, so its position and current raycast change, but hover and any press in
// progress are left alone.
void EventSystem::Scroll(const glm::vec2& position, const glm::vec2& delta) {
  PointerEventData& data = Data(0);
  data.position = position;
  data.scrollDelta = delta;
  RaycastResult hit = Raycast(position);
  data.pointerCurrentRaycast = hit;
  if (GameObject* go = hit.gameObject.Get())
    ExecuteHierarchy<IScrollHandler>(go, "OnScroll", [&](IScrollHandler* h) { h->OnScroll(data); });
  // Reset so that later events of this pointer do not carry an old scroll amount.
  data.scrollDelta = glm::vec2(0.0f);
}

// The entries stay in the map with their press, hover and raycast cleared; the selected object is
// kept.
void EventSystem::CancelAll() {
  for (auto& [id, data] : _pointers) {
    (void)id;
    if (data.pressed) Release(data, false);
    UpdateHover(data, nullptr);
    data.pointerCurrentRaycast = RaycastResult{};
  }
}

bool EventSystem::PressBack() {
  if (onBack.Count() == 0) return false;
  onBack.Invoke();
  return true;
}

}  // namespace engine
