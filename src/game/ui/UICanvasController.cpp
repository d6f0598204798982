/*
 * Manages the UI layers in three bands, each a list running from its lowest layer to its front
 * one. CreateLayer takes an instance from the cache or builds it from a template and places it
 * above the band's front layer; ShowLayer then adds it to the band and HideLayer takes it off,
 * after which CacheLayer keeps or destroys it. A queue opens layers one after another by key, and
 * the login resets clear whole bands. Layer callbacks can destroy the layer or change the bands,
 * so the code checks IsDestroyed again between steps.
 */
#include "game/ui/UICanvasController.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/UiWorld.h"
#include "game/ui/UICanvasLoading.h"

namespace game {

namespace {

// The order matters: BandIndex uses a position's number as an index into this array and into both
// lists of start values.
constexpr std::array<AbsUICanvas::Position, 3> kBands = {
    AbsUICanvas::Position::Bottom, AbsUICanvas::Position::Middle, AbsUICanvas::Position::Top};

// Stand in for authored lists of the wrong length. The bands are 60 orders and 600 units apart,
// and a higher sorting order goes with a smaller plane distance.
const std::vector<int> kDefaultOrderStarts{0, 60, 120};
const std::vector<int> kDefaultDistanceStarts{1800, 1200, 600};

// Sets each live layer's index to its place in the list, 0 being the lowest. Needed after an
// insertion or removal that shifts other layers.
void Renumber(std::vector<engine::Ref<AbsUICanvas>>& list) {
  for (size_t i = 0; i < list.size(); ++i)
    if (AbsUICanvas* layer = list[i].Get()) layer->SetLayerIndex(static_cast<int>(i));
}

bool Contains(const std::vector<engine::Ref<AbsUICanvas>>& list, const AbsUICanvas* layer) {
  for (const auto& entry : list)
    if (entry.Get() == layer) return true;
  return false;
}

}  // namespace

// Falls back to a search of the scene objects, so a caller can get the manager before its Awake
// has registered it. The found object is remembered for the next call.
UICanvasController* UICanvasController::Instance() {
  if (UICanvasController* registered = instance.Get()) return registered;
  if (UICanvasController* found = engine::FindObjectOfType<UICanvasController>()) {
    instance = found;
    return found;
  }
  return nullptr;
}

// ---------------------------------------------------------------- start-up

void UICanvasController::Awake() {
  // The first manager registered keeps the place; a later one does not replace it, and OnDestroy
  // clears the entry only if it is its own.
  if (!instance) instance = this;
  // Screens rotate freely on a phone; a window front end has nothing to set.
  for (Position band : kBands) layersDict[band];
  if (deepOrderStarts.size() != kBands.size()) {
    engine::Log::Error("Layer manager: deepOrderStarts needs 3 values (Bottom, Middle, Top), found " +
                       std::to_string(deepOrderStarts.size()) + "; using 0, 60, 120");
    deepOrderStarts = kDefaultOrderStarts;
  }
  if (planeDistanceStarts.size() != kBands.size()) {
    engine::Log::Error("Layer manager: planeDistanceStarts needs 3 values (Bottom, Middle, Top), found " +
                       std::to_string(planeDistanceStarts.size()) + "; using 1800, 1200, 600");
    planeDistanceStarts = kDefaultDistanceStarts;
  }
}

void UICanvasController::Start() {
  // Builds these layers ahead of time so that a later CreateLayer finds them in the cache.
  // CreateLayer has already run the layer's ShowLayer, so the hide steps follow here although the
  // layer was never on a band.
  for (UICanvasKey key : readyLayers) {
    AbsUICanvas* layer = CreateLayer(key, nullptr);
    if (!layer) continue;
    layer->BeforeHideLayer();
    HideUnshown(layer);
    if (layer->IsDestroyed()) continue;
    layer->gameObject()->SetActive(false);
    CacheLayer(layer);
  }
  if (firstLayer != UICanvasKey::NONE) {
    AbsUICanvas* first = ShowLayer(CreateLayer(firstLayer, nullptr));
    if (first && !first->IsDestroyed()) first->FirstLoadLayer();
  }
}

void UICanvasController::OnEnable() { SubscribeBack(); }

void UICanvasController::OnDisable() { UnsubscribeBack(); }

void UICanvasController::OnDestroy() {
  UnsubscribeBack();
  if (instance.Raw() == this) instance.Reset();
}

void UICanvasController::SubscribeBack() {
  // An active subscription is kept, so the repeated calls from OnEnable and Update never listen
  // twice. Without a world or UI service nothing happens, and Update tries again.
  if (_back.IsActive() || !world()) return;
  engine::UiWorld* ui = world()->Service<engine::UiWorld>();
  if (!ui) return;
  // The handler only sets a flag; the press is acted on in Update. It captures this directly, so
  // the subscription has to be reset before the manager goes, which OnDisable and OnDestroy both
  // do.
  _back = ui->eventSystem().onBack.Subscribe([this] { _backPressed = true; });
}

void UICanvasController::UnsubscribeBack() {
  // Safe when the UI service is already gone (it is destroyed before its world).
  _back.Reset();
  _backPressed = false;
}

void UICanvasController::Update() {
  // A UI service made after the manager woke is picked up here.
  if (!_back.IsActive()) SubscribeBack();
  if (!_backPressed) return;
  // Cleared before the checks below, so a press made while back is disabled, or while the layer is
  // still opening, is dropped and not kept for later.
  _backPressed = false;
  if (isDisableBack) return;
  AbsUICanvas* layer = GetCurrentLayer(Position::Bottom);
  if (layer && layer->isLayerAnimOpenDone) layer->ProcessBackButton();
}

// ---------------------------------------------------------------- bands

int UICanvasController::BandIndex(Position position) {
  // A position outside 0 to 2 falls back to index 0, the Bottom band, so the lookups that use this
  // index stay within their three entries.
  const auto index = static_cast<std::int32_t>(position);
  return index >= 0 && index < static_cast<std::int32_t>(kBands.size()) ? index : 0;
}

// Returns the stored list itself, not a copy. A call may erase entries from it, so iterators into
// the same band must not be kept across another call.
std::vector<engine::Ref<AbsUICanvas>>& UICanvasController::Band(Position position) {
  auto& band = layersDict[kBands[static_cast<size_t>(BandIndex(position))]];
  // Layers destroyed behind the manager's back (a scene unload, a layer that removed itself)
  // leave the band; the rest keep their order and are numbered again.
  const auto gone = std::remove_if(band.begin(), band.end(), [](const auto& l) { return !l; });
  if (gone != band.end()) {
    band.erase(gone, band.end());
    Renumber(band);
  }
  return band;
}

// The const lookup does not drop destroyed layers as Band does, so a caller has to skip empty
// references itself.
const std::vector<engine::Ref<AbsUICanvas>>* UICanvasController::FindBand(Position position) const {
  auto it = layersDict.find(position);
  return it == layersDict.end() ? nullptr : &it->second;
}

int UICanvasController::StartOrder(Position position) const {
  return deepOrderStarts[static_cast<size_t>(BandIndex(position))];
}

int UICanvasController::StartDistance(Position position) const {
  return planeDistanceStarts[static_cast<size_t>(BandIndex(position))];
}

void UICanvasController::NameLayer(AbsUICanvas* layer, int number) {
  // Written into a fixed buffer and only set when it differs: a reused instance at the same place
  // keeps its name without building a string.
  std::array<char, 96> buffer{};
  // A key named POPUP with number 2 gives "POPUP_2"; a key without a name is written as its
  // number.
  const char* name = NameOf(layer->layerKey);
  const int length =
      name ? std::snprintf(buffer.data(), buffer.size(), "%s_%d", name, number)
           : std::snprintf(buffer.data(), buffer.size(), "%d_%d", static_cast<int>(layer->layerKey), number);
  if (length <= 0) return;
  // snprintf returns the length the full text would need, which can exceed the buffer. The view is
  // cut to at most 95 characters, leaving out the terminator.
  const std::string_view wanted(buffer.data(), std::min(static_cast<size_t>(length), buffer.size() - 1));
  engine::GameObject* go = layer->gameObject();
  if (go->name() != wanted) go->SetName(std::string(wanted));
}

// ---------------------------------------------------------------- opening

AbsUICanvas* UICanvasController::ShowLayer(UICanvasKey key) { return ShowLayer(CreateLayer(key, nullptr)); }

AbsUICanvas* UICanvasController::ShowLayer(UICanvasKey key, const engine::Prefab* obj) {
  return ShowLayer(CreateLayer(key, obj));
}

AbsUICanvas* UICanvasController::ShowLayerBelow(UICanvasKey key) {
  // CreateLayer places the layer above the band's front one; the code below then moves it under
  // the lowest. With an empty band, or no canvas on the lowest layer, there is nothing to measure
  // from and it opens normally.
  AbsUICanvas* layer = CreateLayer(key, nullptr);
  if (!layer || layer->IsDestroyed()) return nullptr;
  auto& band = Band(layer->position);
  if (Contains(band, layer)) return ShowLayer(layer);  // warns, as ShowLayer does
  const AbsUICanvas* bottom = band.empty() ? nullptr : band.front().Get();
  const engine::Canvas* bottomCanvas = bottom ? bottom->canvas.Get() : nullptr;
  if (!bottomCanvas) return ShowLayer(layer);
  // One step under the band's lowest layer; it stays without input until the layers above close.
  layer->transform()->SetAsFirstSibling();
  // The reverse of the step in CreateLayer: with the lowest layer at order 60 and distance 1200, a
  // deepOrder of 5 and a deepPlaneDistance of 100 give 55 and 1300.
  layer->SetSortOrder(bottomCanvas->sortingOrder - deepOrder);
  if (engine::Canvas* canvas = layer->canvas.Get())
    canvas->planeDistance = bottomCanvas->planeDistance + static_cast<float>(deepPlaneDistance);
  // Inserting at the front moves each other layer up one place, so the whole band is numbered
  // again.
  band.insert(band.begin(), engine::Ref<AbsUICanvas>(layer));
  for (size_t i = 0; i < band.size(); ++i)
    if (AbsUICanvas* l = band[i].Get()) l->SetLayerIndex(static_cast<int>(i));
  layer->DisableLayer();
  switch (layer->layerAnimType) {
    case AbsUICanvas::AnimType::Tween: layer->PlayTween(AbsUICanvas::AnimKey::OpenPopup); break;
    case AbsUICanvas::AnimType::Animation: layer->PlayAnimation(AbsUICanvas::AnimKey::OpenPopup); break;
    case AbsUICanvas::AnimType::None:
    default: break;
  }
  return layer->IsDestroyed() ? nullptr : layer;
}

// Gets an instance ready without putting it on a band; the caller must pass it to ShowLayer or
// hide and cache it. A cached instance wins over obj, which is used only when the cache has no
// live one. Returns null when there is no template, the template has no AbsUICanvas, or the layer
// destroyed itself during set-up.
AbsUICanvas* UICanvasController::CreateLayer(UICanvasKey key, const engine::Prefab* obj) {
  AbsUICanvas* layer = nullptr;
  bool fresh = false;
  auto cached = layerCachesDict.find(key);
  if (cached != layerCachesDict.end()) {
    auto& list = cached->second;
    // Instances destroyed while cached (a scene unload) are dropped on the way.
    while (!list.empty() && !layer) {
      // The oldest cached instance is used first and leaves the cache at once, so the same one
      // cannot be handed out twice.
      layer = list.front().Get();
      list.erase(list.begin());
    }
  }
  if (layer) {
    layer->gameObject()->SetActive(true);
  } else {
    const engine::Prefab* source = obj;
    if (!source && data) source = data->GetTemplate(key);
    if (!source) {
      // A missing template is a content fault: said in every build, not only as a debug trace.
      engine::Log::Error("Layer has no template, nothing opened: " + ToString(key));
      return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(source, transform());
    if (!go) return nullptr;
    AbsUICanvas* built = go->GetComponent<AbsUICanvas>();
    if (!built) {
      engine::Log::Error("Layer template has no AbsUICanvas on its root: " + ToString(key) + " (" +
                         go->name() + ")");
      // The object was already instantiated under the manager, so it has to be destroyed here or
      // it would stay in the scene.
      engine::Destroy(go);
      return nullptr;
    }
    layer = built;
    fresh = true;
    layer->InitLayer(key);
    if (engine::Canvas* canvas = layer->canvas.Get()) {
      canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
      canvas->_worldCamera = uiCamera;
    } else {
      engine::Log::Warning("Layer template has no Canvas on its root: " + ToString(key));
    }
  }

  if (layer->IsDestroyed()) return nullptr;
  const Position position = layer->position;
  auto& band = Band(position);
  int order = StartOrder(position);
  int distance = StartDistance(position);
  // Continues from the band's front layer: over one at order 60 and distance 1200, a deepOrder of
  // 5 and a deepPlaneDistance of 100 give 65 and 1100. In an empty band the start values apply.
  if (const AbsUICanvas* top = band.empty() ? nullptr : band.back().Get()) {
    if (const engine::Canvas* topCanvas = top->canvas.Get()) {
      order = topCanvas->sortingOrder + deepOrder;
      distance = static_cast<int>(topCanvas->planeDistance) - deepPlaneDistance;
    }
  }
  layer->transform()->SetAsLastSibling();
  // Names count from 1 while layer indexes count from 0. The layer is not on the band yet, hence
  // the added one.
  NameLayer(layer, static_cast<int>(band.size()) + 1);
  layer->SetSortOrder(order);
  if (engine::Canvas* canvas = layer->canvas.Get()) canvas->planeDistance = static_cast<float>(distance);

  // A layer may take itself out in its own set-up (a second tutorial overlay does).
  if (fresh) layer->StartLayer();
  // Checked before ShowLayer and again after it, because either callback can destroy the layer.
  if (layer->IsDestroyed()) return nullptr;
  layer->ShowLayer();
  return layer->IsDestroyed() ? nullptr : layer;
}

// Accepts null, so the result of CreateLayer can be passed straight in. A layer already on its
// band is returned as it is, without a second entry or another opening transition.
AbsUICanvas* UICanvasController::ShowLayer(AbsUICanvas* layer) {
  if (!layer || layer->IsDestroyed()) return nullptr;
  auto& band = Band(layer->position);
  if (Contains(band, layer)) {
    engine::Log::Warning("Layer is already shown: " + layer->gameObject()->name());
    return layer;
  }
  AbsUICanvas* previous = band.empty() ? nullptr : band.back().Get();
  // The old front layer is disabled before the new one is added and enabled. HideLayer enables it
  // again once it is back in front.
  if (previous) previous->DisableLayer();
  layer->SetLayerIndex(static_cast<int>(band.size()));
  band.emplace_back(layer);
  layer->EnableLayer();
  switch (layer->layerAnimType) {
    case AbsUICanvas::AnimType::Tween: layer->PlayTween(AbsUICanvas::AnimKey::OpenPopup); break;
    case AbsUICanvas::AnimType::Animation: layer->PlayAnimation(AbsUICanvas::AnimKey::OpenPopup); break;
    case AbsUICanvas::AnimType::None:
    default:  // an unknown transition type is no transition
      // The layer behind is switched off here only when there is no transition; for a tween or
      // animation this method leaves it active.
      if (layer->hideBehindLayers && previous && !previous->IsDestroyed())
        previous->gameObject()->SetActive(false);
      break;
  }
  return layer->IsDestroyed() ? nullptr : layer;
}

// ---------------------------------------------------------------- closing

void UICanvasController::HideLayer(UICanvasKey key) {
  if (AbsUICanvas* layer = GetLayer(key)) HideLayer(layer);
}

// Takes the layer off its band, then wakes the one below. In [A, B, C], hiding C reloads and
// enables B; hiding B reloads A without enabling it, since C is still in front, and C gets index
// 1. A layer that is on no band is ignored.
void UICanvasController::HideLayer(AbsUICanvas* layer) {
  if (!layer || layer->IsDestroyed()) return;
  auto& band = Band(layer->position);
  auto found = std::find_if(band.begin(), band.end(), [layer](const auto& l) { return l.Get() == layer; });
  if (found == band.end()) return;
  const int i = static_cast<int>(found - band.begin());
  // Removed before any callback runs, so a nested HideLayer for the same layer finds nothing and
  // returns.
  band.erase(found);
  const int count = static_cast<int>(band.size());
  AbsUICanvas* below = i > 0 && i - 1 < count ? band[static_cast<size_t>(i - 1)].Get() : nullptr;
  if (below) {
    // The layer below may have been switched off by the hideBehindLayers case in ShowLayer.
    below->gameObject()->SetActive(true);
    if (!below->IsDestroyed()) below->ReloadLayer();
  }
  if (i == count) {
    if (below && !below->IsDestroyed()) below->EnableLayer();
  } else {
    // The band's size is read again on each turn, as a callback may have shortened the list since
    // count was taken.
    for (int j = i; j < count && j < static_cast<int>(band.size()); ++j)
      if (AbsUICanvas* above = band[static_cast<size_t>(j)].Get()) above->SetLayerIndex(j);
  }
  if (layer->IsDestroyed()) return;
  layer->BeforeHideLayer();
  if (layer->IsDestroyed()) return;
  // Only the case without a transition hides and caches the layer here. For the other two this
  // method just starts the closing transition.
  switch (layer->layerAnimType) {
    case AbsUICanvas::AnimType::Tween: layer->PlayTween(AbsUICanvas::AnimKey::ClosePopup); break;
    case AbsUICanvas::AnimType::Animation: layer->PlayAnimation(AbsUICanvas::AnimKey::ClosePopup); break;
    case AbsUICanvas::AnimType::None:
    default:  // an unknown transition type is no transition
      layer->HideLayer();
      CacheLayer(layer);
      break;
  }
}

void UICanvasController::CacheLayer(AbsUICanvas* layer) {
  if (!layer || layer->IsDestroyed()) return;
  // A layer that allows destruction is never cached; it is destroyed and an asset unload pass is
  // started. Others are deactivated and stored under their key, once at most.
  if (layer->allowDestroy) {
    DestroyLayerObject(layer);
    UnloadAllAssets();
    return;
  }
  layer->gameObject()->SetActive(false);
  auto& list = layerCachesDict[layer->layerKey];
  if (!Contains(list, layer)) list.emplace_back(layer);
}

void UICanvasController::DestroyLayerObject(AbsUICanvas* layer) {
  // DestroyLayer runs first and may destroy the object itself, hence the check before Destroy.
  layer->DestroyLayer();
  if (!layer->IsDestroyed()) engine::Destroy(layer->gameObject());
}

void UICanvasController::HideUnshown(AbsUICanvas* layer) {
  // While the counter is above zero UpdateQueue returns at once, so hiding a layer that was never
  // shown cannot remove a queue entry with the same key. A counter lets such calls nest.
  ++_quietQueue;
  layer->HideLayer();
  --_quietQueue;
}

// Hides at once, without a closing transition, and leaves the bands alone: the caller must remove
// the entry. Destroying directly, not through CacheLayer, avoids an unload pass per layer; the
// login resets start one at the end.
void UICanvasController::PrivateHide(AbsUICanvas* layer) {
  layer->StopTransition();
  layer->DisableLayer();
  layer->BeforeHideLayer();
  if (layer->IsDestroyed()) return;
  layer->HideLayer();
  if (layer->IsDestroyed()) return;
  if (layer->allowDestroy)
    DestroyLayerObject(layer);
  else
    CacheLayer(layer);
}

// ---------------------------------------------------------------- lookups

AbsUICanvas* UICanvasController::GetLayer(UICanvasKey key) const {
  // Searches shown layers only, not the cache. If several in a band share the key, the lowest one
  // is returned.
  for (const auto& [band, layers] : layersDict) {
    (void)band;
    for (const auto& entry : layers)
      if (AbsUICanvas* layer = entry.Get(); layer && layer->layerKey == key) return layer;
  }
  return nullptr;
}

AbsUICanvas* UICanvasController::GetCurrentLayer(Position position) const {
  const auto* band = FindBand(position);
  if (!band) return nullptr;
  // Walks from the front down and skips destroyed entries, which FindBand leaves in place.
  for (auto it = band->rbegin(); it != band->rend(); ++it)
    if (*it) return it->Get();
  return nullptr;
}

bool UICanvasController::IsCurrentLayer(UICanvasKey key) const {
  for (Position band : kBands)
    if (const AbsUICanvas* top = GetCurrentLayer(band); top && top->layerKey == key) return true;
  return false;
}

void UICanvasController::CloseAllPopupBottom() {
  // Works on a copy, because closing a layer can change the band during the loop.
  const std::vector<engine::Ref<AbsUICanvas>> snapshot = Band(Position::Bottom);
  for (const auto& entry : snapshot)
    if (AbsUICanvas* layer = entry.Get(); layer && layer->layerKey == UICanvasKey::POPUP) layer->Close();
}

// ---------------------------------------------------------------- queue

AbsUICanvas* UICanvasController::ShowLayerToQueueCache(UICanvasKey key) {
  AbsUICanvas* layer = CreateLayer(key, nullptr);
  if (!layer) return nullptr;
  // The layer is built now but must not appear yet, so it goes through the hide steps and into the
  // cache. HideUnshown keeps that hide from advancing the queue.
  layer->BeforeHideLayer();
  if (!layer->IsDestroyed()) HideUnshown(layer);
  if (layer->IsDestroyed()) return nullptr;
  layer->gameObject()->SetActive(false);
  CacheLayer(layer);
  // The key is what opens the layer later, through ShowLayer(key), which takes a cached instance
  // or builds a new one.
  listQueueLayer.push_back(QueuedLayer{engine::Ref<AbsUICanvas>(layer), key});
  ShowFirstLayerQueue();
  return layer->IsDestroyed() ? nullptr : layer;
}

void UICanvasController::ShowFirstLayerQueue() { StartCoroutine(ShowFirstLayerQueueTask()); }

engine::Task UICanvasController::ShowFirstLayerQueueTask() {
  // The front entry is read after the wait, so it is the one current by then. Two layers queued in
  // one frame start two tasks: the first opens the front key, and the second finds it already in
  // front and does nothing.
  co_await engine::NextFrame();
  if (listQueueLayer.empty()) co_return;
  const UICanvasKey key = listQueueLayer.front().key;
  if (!IsCurrentLayer(key)) ShowLayer(key);
}

void UICanvasController::UpdateQueue(UICanvasKey key) {
  if (_quietQueue > 0) return;
  // Only the front key moves the queue on. With [A, B], A removes itself and B opens a frame
  // later; then B empties the queue and the final callback runs.
  if (listQueueLayer.empty() || listQueueLayer.front().key != key) return;
  listQueueLayer.pop_front();
  if (!listQueueLayer.empty()) {
    ShowFirstLayerQueue();
    return;
  }
  if (onLastLayerOfQueueClose) {
    // Cleared before it runs, so that it may set the next one.
    std::function<void()> last = std::move(onLastLayerOfQueueClose);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly.
    onLastLayerOfQueueClose = nullptr;
    last();
  }
}

// ---------------------------------------------------------------- loading overlay

void UICanvasController::ShowLoading(bool autoHide) {
  if (UICanvasLoading* loading = layerLoading.Get()) loading->ShowLoading(autoHide);
}

void UICanvasController::HideLoading() {
  if (UICanvasLoading* loading = layerLoading.Get()) loading->HideLoading();
}

bool UICanvasController::IsLayerLoadingActive() const {
  const UICanvasLoading* loading = layerLoading.Get();
  return loading && loading->gameObject()->activeSelf();
}

// ---------------------------------------------------------------- resets

void UICanvasController::GotoLogin() {
  HideLoading();
  auto& bottom = Band(Position::Bottom);
  if (bottom.empty()) {
    engine::Log::Error("Layer manager: GotoLogin needs a layer in the Bottom band; nothing changed");
    return;
  }
  // The lowest layer of the Bottom band is taken to be the login layer. It is held as a Ref
  // because the hide callbacks below may destroy it.
  engine::Ref<AbsUICanvas> login = bottom.front();
  // The layers hidden here, taken first: their hide listeners may open other layers meanwhile,
  // and those stay on their bands.
  std::vector<engine::Ref<AbsUICanvas>> hidden;
  for (Position band : {Position::Middle, Position::Top})
    for (const auto& layer : Band(band)) hidden.push_back(layer);
  for (auto it = bottom.rbegin(); it != bottom.rend(); ++it)
    if (*it != login) hidden.push_back(*it);
  for (const auto& entry : hidden)
    if (AbsUICanvas* layer = entry.Get()) PrivateHide(layer);
  // Removes exactly the hidden and destroyed layers, and login for the moment. Layers opened by
  // callbacks during the hiding are in neither group and stay.
  for (Position band : kBands) {
    auto& list = layersDict[band];
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const auto& l) {
                                return !l || l == login ||
                                       std::find(hidden.begin(), hidden.end(), l) != hidden.end();
                              }),
               list.end());
  }
  auto& newBottom = layersDict[Position::Bottom];
  if (AbsUICanvas* first = login.Get()) {
    newBottom.emplace_back(first);
    // Moves login from the end to the front and keeps the others in order: [X, Y, login] becomes
    // [login, X, Y].
    std::rotate(newBottom.begin(), newBottom.end() - 1, newBottom.end());
  }
  for (Position band : kBands) Renumber(layersDict[band]);
  // Has to follow the hiding, since it looks only at cached layers and PrivateHide has just put
  // them there.
  RemoveLayerGame();
  UnloadAllAssets();
  AbsUICanvas* first = login.Get();
  if (!first || first->IsDestroyed()) return;
  engine::Transform* t = first->transform();
  if (t->childCount() > 0) t->GetChild(0)->SetLocalPosition(glm::vec3(0.0f));
  first->gameObject()->SetActive(true);
  // Login is taken through disable, show and enable again, as if newly opened, with a check
  // between steps in case a callback destroys it.
  first->DisableLayer();
  if (!first->IsDestroyed()) first->ShowLayer();
  if (!first->IsDestroyed()) first->EnableLayer();
}

// Clears the Middle and Top bands only. Unlike GotoLogin, it leaves the Bottom band as it is and
// so needs no layer there.
void UICanvasController::BackToLogin() {
  HideLoading();
  std::vector<engine::Ref<AbsUICanvas>> hidden;
  for (Position band : {Position::Middle, Position::Top})
    for (const auto& layer : Band(band)) hidden.push_back(layer);
  for (const auto& entry : hidden)
    if (AbsUICanvas* layer = entry.Get()) PrivateHide(layer);
  for (Position band : {Position::Middle, Position::Top}) {
    auto& list = layersDict[band];
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const auto& l) {
                                return !l || std::find(hidden.begin(), hidden.end(), l) != hidden.end();
                              }),
               list.end());
    Renumber(list);
  }
  RemoveLayerGame();
  UnloadAllAssets();
}

// Destroys the cached layers marked isGameLayer; those still on a band are not touched.
void UICanvasController::RemoveLayerGame() {
  for (auto& [key, list] : layerCachesDict) {
    (void)key;
    // Runs from the last index to 0 so that erasing an entry does not shift the ones still to
    // visit. The test compares before it decrements, so the unsigned index ends the loop correctly
    // at zero.
    for (size_t n = list.size(); n-- > 0;) {
      AbsUICanvas* layer = list[n].Get();
      if (!layer) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(n));
        continue;
      }
      if (!layer->isGameLayer) continue;
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(n));
      layer->DisableLayer();
      layer->BeforeHideLayer();
      if (!layer->IsDestroyed()) HideUnshown(layer);
      if (!layer->IsDestroyed()) DestroyLayerObject(layer);
    }
  }
  UnloadAllAssets();
}

engine::Task UICanvasController::WaitRemoveLayerGame(engine::Ref<AbsUICanvas> layer) {
  // Waits until the layer is destroyed or inactive in the hierarchy. The Ref is copied into the
  // condition, so it can be tested on later frames even after the layer is gone.
  co_await engine::WaitUntil([layer] {
    const AbsUICanvas* l = layer.Get();
    const engine::GameObject* go = l ? l->gameObject() : nullptr;
    return !go || !go->activeInHierarchy();
  });
  RemoveLayerGame();
}

void UICanvasController::UnloadAllAssets() {
  if (!gameObject() || !gameObject()->activeInHierarchy()) {
    // Inactive manager: the pass runs unbound (it holds nothing of this object).
    if (engine::World* w = world()) {
      // Counted only when a pass is really started; an inactive manager without a world starts
      // none.
      ++_unloadPasses;
      w->StartTask(engine::Assets::UnloadUnusedAssets());
    }
    return;
  }
  ++_unloadPasses;
  // This pass runs as the manager's own coroutine, which is why the branch above handles an
  // inactive manager through the world.
  StartCoroutine(UnloadAllUnusedAssets());
}

engine::Task UICanvasController::UnloadAllUnusedAssets() {
  co_await engine::Assets::UnloadUnusedAssets();
  // The engine frees memory as it goes: there is no garbage collector to run afterwards.
}

}  // namespace game
