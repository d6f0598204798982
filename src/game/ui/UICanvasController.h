#pragma once

#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Prefab.h"
#include "engine/data/Reflection.h"
#include "engine/tasks/Task.h"
#include "game/ui/AbsUICanvas.h"
#include "game/ui/DataUICanvas.h"
#include "game/ui/UICanvasKey.h"
#include "game/ui/UICanvasLoading.h"

namespace engine {
class UiWorld;
}

namespace game {

// The layer manager: the one place that builds, shows, stacks, hides, caches and destroys layers
// (AbsUICanvas). Callers name a layer by its UICanvasKey; the manager takes a cached instance or
// builds one from the key's template in `data`, draws it above everything already shown in its band
// (drawing order +deepOrder and camera distance -deepPlaneDistance from the band's current top, or
// the band's start values), runs the layer's life cycle in a fixed order and its transition.
//
// Bands (AbsUICanvas::Position) are independent stacks: Bottom, Middle, Top. Only the top layer of
// the Bottom band receives the back key (EventSystem::onBack, Escape), once its open finished.
// Hidden layers stay, inactive, in the cache for reuse unless their template allows destruction;
// every destruction is followed by a pass that unloads assets nobody uses any more.
//
// Usage: open with ShowLayer(key) and configure the returned instance right after (its StartLayer
// and ShowLayer already ran); close with the layer's Close() or HideLayer. Returned pointers are
// for immediate use: keep an engine::Ref across frames.
class UICanvasController : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(UICanvasController, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<UICanvasController>& t) {
    t.Field("uiCamera", &UICanvasController::uiCamera)
        .Field("layerLoading", &UICanvasController::layerLoading)
        .Field("firstLayer", &UICanvasController::firstLayer)
        .Field("deepOrder", &UICanvasController::deepOrder)
        .Field("deepPlaneDistance", &UICanvasController::deepPlaneDistance)
        .Field("deepOrderStarts", &UICanvasController::deepOrderStarts)
        .Field("planeDistanceStarts", &UICanvasController::planeDistanceStarts)
        .Field("readyLayers", &UICanvasController::readyLayers)
        .Field("data", &UICanvasController::data);
  }

  using Position = AbsUICanvas::Position;

  // A layer waiting in the queue, with the key it was queued under.
  struct QueuedLayer {
    engine::Ref<AbsUICanvas> layer;
    UICanvasKey key = UICanvasKey::NONE;
  };

  // ---- settings (authored)
  engine::Ref<engine::Camera> uiCamera;          // renders every layer (screen-space-camera canvases)
  engine::Ref<UICanvasLoading> layerLoading;     // the loading overlay; not a stacked layer
  UICanvasKey firstLayer = UICanvasKey::NONE;    // shown at start; NONE: nothing
  int deepOrder = 5;                             // drawing-order step inside a band
  int deepPlaneDistance = 100;                   // camera-distance step inside a band
  std::vector<int> deepOrderStarts{0, 60, 120};  // Bottom, Middle, Top
  std::vector<int> planeDistanceStarts{1800, 1200, 600};  // Bottom, Middle, Top
  std::vector<UICanvasKey> readyLayers;                   // built ahead, at start, straight into the cache
  engine::AssetRef<DataUICanvas> data;                    // the templates

  // ---- state
  // Hidden instances per key, oldest first. An entry, once made, stays (possibly empty).
  std::map<UICanvasKey, std::vector<engine::Ref<AbsUICanvas>>> layerCachesDict;
  // Shown layers per band, bottom of the stack first; the last is the band's current layer.
  std::map<Position, std::vector<engine::Ref<AbsUICanvas>>> layersDict;
  std::deque<QueuedLayer> listQueueLayer;
  // Run once when the queue runs empty, then cleared.
  std::function<void()> onLastLayerOfQueueClose;
  bool isDisableBack = false;

  // The registered manager: the first one that woke, else the first found in the loaded scenes
  // (which is then registered). Null when there is none. Not a SingletonComponent<T>: a second
  // manager is kept alive (it is only not registered), and the lookup falls back to a search.
  static UICanvasController* Instance();
  inline static engine::Ref<UICanvasController> instance;

  // ---- opening and closing
  AbsUICanvas* ShowLayer(UICanvasKey key);
  AbsUICanvas* ShowLayer(UICanvasKey key, const engine::Prefab* obj);
  // Opens the key's layer under everything already shown in its band (a screen that belongs below
  // popups opened before it); it gets input when the layers above it close. With an empty band it
  // is ShowLayer(key).
  AbsUICanvas* ShowLayerBelow(UICanvasKey key);
  // Puts the instance on top of its band and starts its open transition; null for null.
  AbsUICanvas* ShowLayer(AbsUICanvas* layer);
  // A cached instance, or a new one built from `obj` (null: the key's template); not yet on a
  // band. Null when the key has no template (or the template is no layer).
  AbsUICanvas* CreateLayer(UICanvasKey key, const engine::Prefab* obj);
  void HideLayer(UICanvasKey key);
  // Takes the layer off its band and starts its close; a layer on no band is ignored.
  void HideLayer(AbsUICanvas* layer);
  // Keeps a hidden instance for reuse, or destroys it when it allows destruction.
  void CacheLayer(AbsUICanvas* layer);

  // ---- lookups (bands searched Bottom, Middle, Top, each from the bottom of its stack)
  AbsUICanvas* GetLayer(UICanvasKey key) const;
  template <class T>
  T* GetLayer() const {
    for (const auto& [band, layers] : layersDict) {
      (void)band;
      for (const auto& layer : layers)
        if (T* t = dynamic_cast<T*>(layer.Get())) return t;
    }
    return nullptr;
  }
  AbsUICanvas* GetCurrentLayer(Position position) const;
  bool IsCurrentLayer(UICanvasKey key) const;
  bool IsLayerExisted(UICanvasKey key) const { return GetLayer(key) != nullptr; }
  template <class T>
  bool IsLayerExisted() const {
    return GetLayer<T>() != nullptr;
  }
  // Whether the cache ever held the key.
  bool IsCachedLayer(UICanvasKey key) const { return layerCachesDict.count(key) > 0; }
  // Close() on every POPUP of the Bottom band.
  void CloseAllPopupBottom();

  // ---- the queue: layers shown one after another
  // Builds the layer into the cache, queues it and asks the queue to show its head.
  AbsUICanvas* ShowLayerToQueueCache(UICanvasKey key);
  // One frame later: shows the head's key unless it is already the top of a band.
  void ShowFirstLayerQueue();
  bool IsHaveLayerAtQueue() const { return !listQueueLayer.empty(); }
  // Every layer calls it when it hides: the head of that key leaves the queue.
  void UpdateQueue(UICanvasKey key);

  void SetStateBackButton(bool isDisable) { isDisableBack = isDisable; }

  // ---- loading overlay
  void ShowLoading() { ShowLoading(true); }
  // With autoHide the overlay hides itself after 60 s of game time.
  void ShowLoading(bool autoHide);
  void HideLoading();
  bool IsLayerLoadingActive() const;

  // ---- resets
  // Back to the first Bottom layer alone (no transitions); needs a Bottom layer.
  void GotoLogin();
  // Empties the Middle and Top bands (no transitions); the Bottom band stays.
  void BackToLogin();
  // Destroys every cached instance of a game layer; shown layers stay.
  void RemoveLayerGame();
  // Waits until the layer is gone or inactive, then RemoveLayerGame().
  engine::Task WaitRemoveLayerGame(engine::Ref<AbsUICanvas> layer);
  // Starts UnloadAllUnusedAssets on this object.
  void UnloadAllAssets();
  // Unloads every asset nobody uses any more and waits until that is done (there is no garbage
  // collector to run afterwards).
  engine::Task UnloadAllUnusedAssets();

  // ---- engine callbacks
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Unload passes started so far (for tests and tools).
  int unloadPassCount() const { return _unloadPasses; }

 private:
  std::vector<engine::Ref<AbsUICanvas>>& Band(Position position);
  const std::vector<engine::Ref<AbsUICanvas>>* FindBand(Position position) const;
  static int BandIndex(Position position);
  int StartOrder(Position position) const;
  int StartDistance(Position position) const;
  void NameLayer(AbsUICanvas* layer, int number);
  // Hides a layer without transition and without touching the bands (GotoLogin, BackToLogin).
  void PrivateHide(AbsUICanvas* layer);
  void DestroyLayerObject(AbsUICanvas* layer);
  // HideLayer of an instance that was never on a band (readyLayers, the queue's caching, the
  // game-layer purge): its queue step must not take someone else's queue entry.
  void HideUnshown(AbsUICanvas* layer);
  void SubscribeBack();
  void UnsubscribeBack();
  engine::Task ShowFirstLayerQueueTask();

  engine::EventSubscription _back;
  bool _backPressed = false;
  int _quietQueue = 0;
  int _unloadPasses = 0;
};

}  // namespace game
