#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiDrawItem.h"

namespace engine {

class Canvas;
class RectTransform;
class World;

// The UI service of one World: keeps its canvases laid out, the draw list the renderer reads,
// and the EventSystem. Made by the app (or a test) after its World and destroyed before it:
//
//   engine::World world;
//   engine::UiWorld ui(world);      // world.Service<engine::UiWorld>() finds it
//
// Each frame, in FramePhase::AfterLateUpdate (and again at FramePhase::EndOfFrame, after
// destroyed objects left), every enabled root canvas whose objects changed is laid out and the
// draw list rebuilt. Without a UiWorld the components still compute their rectangles, and
// LayoutRebuilder still lays out on request, but nothing is drawn or hit.
class UiWorld {
 public:
  explicit UiWorld(World& world);
  ~UiWorld();
  UiWorld(const UiWorld&) = delete;
  UiWorld& operator=(const UiWorld&) = delete;

  World& world() const { return *_world; }
  bool IsAttached() const { return _attached; }
  EventSystem& eventSystem() { return _events; }

  // Lays out the canvases that changed and rebuilds the draw list when anything did.
  void Update();
  // Lays out every canvas now.
  void ForceUpdate();
  // Every graphic to draw this frame, in draw order (bottom first), after an Update.
  const std::vector<UiDrawItem>& drawList();
  // The same as the last Update left it.
  const std::vector<UiDrawItem>& lastDrawList() const { return _drawList; }
  // Enabled root canvases in draw order.
  std::vector<Canvas*> rootCanvases();
  // Layouts run so far (tests and the benchmark read it).
  uint64_t layoutCount() const { return _layoutCount; }

  // ---- used by Canvas
  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  static uint64_t NextCanvasSerial();

 private:
  void RebuildDrawList();
  void CollectRoots(std::vector<RectTransform*>& roots);

  World* _world;
  bool _attached = false;
  int _lateSystem = 0;
  int _endSystem = 0;
  EventSystem _events;
  std::vector<Ref<Canvas>> _canvases;
  std::vector<UiDrawItem> _drawList;
  std::vector<RectTransform*> _roots;
  std::vector<ObjectId> _lastRoots;
  bool _drawDirty = true;
  uint64_t _layoutCount = 0;
};

}  // namespace engine
