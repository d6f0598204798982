/*
 * Keeps a world's canvases laid out and flattens their layout trees into one sorted list of
 * graphics to draw. Registered canvases are reduced to distinct layout roots on each update; roots
 * that need it are laid out again, and the draw list is remade only when something marked it
 * dirty. Two frame systems run the update, and so do drawList() and rootCanvases(). An instance
 * the world refused stays detached, and its updates do nothing.
 */
#include "engine/ui/UiWorld.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutTree.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

uint64_t gCanvasSerial = 0;

}  // namespace

// Only alpha is scaled: a draw alpha of 0.8 under a group alpha of 0.5 gives 0.4. An item whose
// graphic is gone yields the clear colour.
Color UiDrawItem::FinalColor() const {
  const Graphic* g = graphic.Get();
  if (!g) return Color::Clear();
  Color c = g->drawColor();
  c.a *= groupAlpha;
  return c;
}

// The counter is shared by all worlds, and the first serial given out is 1.
uint64_t UiWorld::NextCanvasSerial() { return ++gCanvasSerial; }

UiWorld::UiWorld(World& world) : _world(&world), _events(*this) {
  if (!world.AddService(*this)) {
    Log::Error("A second UiWorld for the same World was refused");
    return;
  }
  // Set only once the world accepted the service, so the destructor of a refused instance leaves
  // the world's registrations alone.
  _attached = true;
  _lateSystem = world.AddSystem(
      FramePhase::AfterLateUpdate, [this] { Update(); }, 100);
  _endSystem = world.AddSystem(
      FramePhase::EndOfFrame, [this] { Update(); }, 100);
  // Canvases that were enabled before this service existed are picked up here.
  for (Canvas* c : world.FindObjectsOfType<Canvas>(false))
    if (c->isActiveAndEnabled()) AddCanvas(c);
}

UiWorld::~UiWorld() {
  if (!_attached) return;
  _world->RemoveSystem(_lateSystem);
  _world->RemoveSystem(_endSystem);
  _world->RemoveService(*this);
}

void UiWorld::AddCanvas(Canvas* canvas) {
  // A matching address is not enough: the reference must also still be live to count as already
  // listed.
  for (const Ref<Canvas>& c : _canvases)
    if (c.Raw() == canvas && c) return;
  _canvases.emplace_back(canvas);
  _drawDirty = true;
}

void UiWorld::RemoveCanvas(Canvas* canvas) {
  _canvases.erase(std::remove_if(_canvases.begin(), _canvases.end(),
                                 [&](const Ref<Canvas>& c) { return !c || c.Raw() == canvas; }),
                  _canvases.end());
  _drawDirty = true;
}

// Drops dead references, then lists each layout root once, since several canvases can share a
// root. Roots keep the order in which their first usable canvas was added.
void UiWorld::CollectRoots(std::vector<RectTransform*>& roots) {
  roots.clear();
  _canvases.erase(std::remove_if(_canvases.begin(), _canvases.end(), [](const Ref<Canvas>& c) { return !c; }),
                  _canvases.end());
  for (const Ref<Canvas>& ref : _canvases) {
    Canvas* c = ref.Get();
    if (!c->isActiveAndEnabled()) continue;
    RectTransform* rt = c->gameObject()->GetComponent<RectTransform>();
    if (!rt) continue;
    RectTransform* root = rt->layoutRoot();
    if (!root->gameObject()->activeInHierarchy()) continue;
    if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
  }
}

void UiWorld::Update() {
  if (!_attached) return;
  CollectRoots(_roots);
  std::vector<ObjectId> ids;
  ids.reserve(_roots.size());
  for (RectTransform* root : _roots) {
    ids.push_back(root->GetInstanceId());
    if (LayoutRebuilder::NeedsRebuild(root)) {
      LayoutRebuilder::Rebuild(root);
      ++_layoutCount;
      _drawDirty = true;
    } else if (Canvas* c = root->tree().nodes.front().parts.canvas) {
      // Camera canvases follow their camera without a new layout.
      if (c->renderMode == RenderMode::ScreenSpaceCamera) c->UpdatePlacement();
    }
  }
  // A root that came, went or changed place makes the draw list stale even if no layout ran, for
  // example when a canvas was disabled.
  if (ids != _lastRoots) {
    _lastRoots = std::move(ids);
    _drawDirty = true;
  }
  if (_drawDirty) RebuildDrawList();
}

void UiWorld::ForceUpdate() {
  if (!_attached) return;
  CollectRoots(_roots);
  for (RectTransform* root : _roots) {
    LayoutRebuilder::Rebuild(root);
    ++_layoutCount;
  }
  RebuildDrawList();
}

const std::vector<UiDrawItem>& UiWorld::drawList() {
  Update();
  return _drawList;
}

// Gathered from the draw items, so a root canvas with nothing to draw is not in the result.
std::vector<Canvas*> UiWorld::rootCanvases() {
  Update();
  std::vector<Canvas*> out;
  for (const UiDrawItem& item : _drawList) {
    Canvas* c = item.rootCanvas.Get();
    if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  }
  return out;
}

void UiWorld::RebuildDrawList() {
  _drawDirty = false;
  _drawList.clear();
  // One canvas that sorts its own graphics. The tree pointer is used only within this call, while
  // no layout runs.
  struct Batch {
    bool overlay;
    int sortingOrder;
    uint64_t serial;
    const LayoutTree* tree;
    int canvasNode;
    Canvas* root;
  };
  std::vector<Batch> batches;
  for (RectTransform* rootRt : _roots) {
    const LayoutTree& tree = rootRt->tree();
    for (size_t i = 0; i < tree.nodes.size(); ++i) {
      const LayoutNode& node = tree.nodes[i];
      // A node that is its own sort canvas starts a batch, so one tree can give several.
      if (node.sortCanvas != static_cast<int>(i)) continue;
      Canvas* c = node.parts.canvas;
      Canvas* root = c->rootCanvas();
      batches.push_back({root->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay,
                         c->effectiveSortingOrder(), c->enableSerial(), &tree, static_cast<int>(i), root});
    }
  }
  // Camera and world canvases come before overlays whatever their order: an overlay at -5 still
  // draws after a camera canvas at 10. Within each kind the lower sorting order draws first, then
  // the lower serial.
  std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
    if (a.overlay != b.overlay) return !a.overlay;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.serial < b.serial;
  });
  for (const Batch& b : batches) {
    const LayoutTree& tree = *b.tree;
    // The walk relies on parents being stored before their descendants: the subtree is the run of
    // deeper nodes after the canvas. With depths 1, 2, 3, 2, 1 it stops at the fifth node.
    for (size_t i = static_cast<size_t>(b.canvasNode); i < tree.nodes.size(); ++i) {
      const LayoutNode& node = tree.nodes[i];
      if (i > static_cast<size_t>(b.canvasNode) &&
          node.depth <= tree.nodes[static_cast<size_t>(b.canvasNode)].depth)
        break;
      // Nodes under a nested sorting canvas are passed over here, as they are drawn in that
      // canvas's own batch.
      if (node.sortCanvas != b.canvasNode || !node.visible) continue;
      Graphic* g = node.parts.graphic;
      if (!g || !g->isActiveAndEnabled()) continue;
      UiDrawItem item;
      item.graphic = g;
      item.rootCanvas = b.root;
      item.toCanvas = node.toCanvas;
      item.localRect = node.localRect;
      item.canvasRect = node.canvasRect;
      item.clipped = node.clipped;
      item.clipRect = node.clip;
      item.groupAlpha = node.alpha;
      item.sortingOrder = b.sortingOrder;
      item.overlay = b.overlay;
      item.axisAligned = node.axisAligned;
      item.hittable = node.blocksRaycasts && node.raycasterEnabled;
      _drawList.push_back(item);
    }
  }
}

}  // namespace engine
