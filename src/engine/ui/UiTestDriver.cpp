/*
 * Acts as a finger on the UI by feeding pointer events to the world's EventSystem. A press turns
 * an object path into a screen point, raycasts there to learn what is on top, then sends down and
 * up to that point whatever the raycast found. A drag works from plain screen points and looks up
 * no object. Both warn and send nothing when the world has no UiWorld.
 */
#include "engine/ui/UiTestDriver.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiWorld.h"

namespace engine::ui {

namespace {

bool Centre(World& world, std::string_view path, glm::vec2& screen, GameObject** found) {
  GameObject* go = world.Find(path);
  if (!go) {
    Log::Warning("UI press: no active object at " + std::string(path));
    return false;
  }
  if (found) *found = go;
  RectTransform* rt = go->GetComponent<RectTransform>();
  Canvas* canvas = rt ? rt->canvas() : nullptr;
  if (!rt || !canvas) {
    Log::Warning("UI press: the object is not on an enabled canvas: " + std::string(path));
    return false;
  }
  // Layout is brought up to date before the matrix and rectangle are read, so a change made just
  // before the press counts.
  if (UiWorld* ui = world.Service<UiWorld>()) ui->Update();
  glm::vec2 c = glm::vec2(rt->localToCanvasMatrix() * glm::vec3(rt->rect().center(), 1.0f));
  screen = canvas->CanvasToScreenPoint(c);
  return true;
}

}  // namespace

bool ScreenCenterOf(World& world, std::string_view path, glm::vec2& screen) {
  return Centre(world, path, screen, nullptr);
}

bool PressButton(World& world, std::string_view path, int pointerId) {
  UiWorld* ui = world.Service<UiWorld>();
  if (!ui) {
    Log::Warning("UI press: the world has no UiWorld");
    return false;
  }
  GameObject* go = nullptr;
  glm::vec2 screen;
  if (!Centre(world, path, screen, &go)) return false;
  EventSystem& events = ui->eventSystem();
  // Asked before the events go out, because a click handler may close or move what was hit. A
  // child on top, such as a button's label, counts as reaching the object.
  RaycastResult hit = events.Raycast(screen);
  GameObject* top = hit.gameObject.Get();
  bool reached = top && (top == go || top->transform()->IsChildOf(go->transform()));
  events.PointerDown(screen, pointerId);
  events.PointerUp(screen, pointerId);
  if (!reached)
    Log::Warning("UI press: " + std::string(path) + " is covered by " +
                 (top ? "'" + top->name() + "'" : "nothing hittable"));
  return reached;
}

void DragPointer(World& world, const glm::vec2& from, const glm::vec2& to, int steps, int pointerId) {
  UiWorld* ui = world.Service<UiWorld>();
  if (!ui) {
    Log::Warning("UI drag: the world has no UiWorld");
    return;
  }
  EventSystem& events = ui->eventSystem();
  events.PointerDown(from, pointerId);
  // Zero or negative counts become one step, which also keeps the division below away from zero.
  steps = steps < 1 ? 1 : steps;
  for (int i = 1; i <= steps; ++i) {
    // With 4 steps t is 0.25, 0.5, 0.75 and 1, so the last move is at the end point before the
    // release.
    float t = static_cast<float>(i) / static_cast<float>(steps);
    events.PointerMove(from + (to - from) * t, pointerId);
  }
  events.PointerUp(to, pointerId);
}

void DragPointer(const glm::vec2& from, const glm::vec2& to, int steps, int pointerId) {
  World* w = World::Current();
  if (!w) {
    Log::Warning("UI drag: there is no current world");
    return;
  }
  DragPointer(*w, from, to, steps, pointerId);
}

}  // namespace engine::ui
