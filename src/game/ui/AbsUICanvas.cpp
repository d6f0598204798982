/*
 * Drives one UI layer through opening, input switching, closing and hand-back to the layer
 * manager. InitLayer fills the component references that the rest relies on, then PlayAnimation or
 * PlayTween starts a transition with the canvas group's input off. Clip events, finished tweens
 * and transitions with nothing to play all end in OnLayerOpenDone or OnLayerCloseDone, which turn
 * input back on; the close path also hides the layer and offers it for caching. A running tween
 * and the look to put back are kept in _transition, which is cleared before any end step runs.
 */
#include "game/ui/AbsUICanvas.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/Tweens.h"
#include "game/ui/BaseUserDataAssetUIShow.h"
#include "game/ui/UICanvasController.h"
#include "game/ui/UIChildCanvas.h"

namespace game {

namespace {

// The strings are static because a reference to them is returned. Any key other than OpenPopup
// yields the close trigger.
const std::string& TriggerName(AbsUICanvas::AnimKey key) {
  static const std::string open = "OpenPopup";
  static const std::string close = "ClosePopup";
  return key == AbsUICanvas::AnimKey::OpenPopup ? open : close;
}

// The position is a reflected field, so it can hold a number that matches no enumerator.
bool IsKnownPosition(AbsUICanvas::Position p) {
  return p == AbsUICanvas::Position::Bottom || p == AbsUICanvas::Position::Middle ||
         p == AbsUICanvas::Position::Top;
}

// A canvas-group fade of the transitions (values kept within 0..1). The tween lives as long as
// the group, so the raw pointer in the getter and setter is never used after it went.
engine::TweenHandle AlphaTo(engine::CanvasGroup* group, float to, float duration) {
  return engine::TweenAlpha(
      group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to, duration);
}

std::string LayerName(const AbsUICanvas& layer) {
  return layer.gameObject() ? layer.gameObject()->name() : std::string("?");
}

}  // namespace

// ---------------------------------------------------------------- life cycle

void AbsUICanvas::StartLayer() {
  // No transition will ever report the open of a None layer, so the flag InitLayer cleared is set
  // here.
  if (layerAnimType == AnimType::None) isLayerAnimOpenDone = true;
  arrayShows.clear();
  if (engine::GameObject* go = gameObject()) {
    std::vector<BaseUserDataAssetUIShow*> shows;
    go->GetComponentsInChildren(shows, true);
    arrayShows.reserve(shows.size());
    for (BaseUserDataAssetUIShow* show : shows) arrayShows.emplace_back(show);
  }
}

void AbsUICanvas::FirstLoadLayer() {}

void AbsUICanvas::ShowLayer() {}

void AbsUICanvas::EnableLayer() {
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->interactable = true;
  if (engine::GraphicRaycaster* raycaster = graphicRaycaster.Get()) raycaster->SetEnabled(true);
}

void AbsUICanvas::ReloadLayer() {}

void AbsUICanvas::Update() {
  const engine::World* w = world();
  counterTime -= w ? static_cast<float>(w->time().deltaTime) : 0.0f;
  if (counterTime > 0.0f) return;
  // The timer restarts at a full second and drops any overshoot: 0.01 left and a 0.05 frame give
  // -0.04, yet the next wait is 1.0 again. A three-second frame therefore causes one call, not
  // three.
  counterTime = 1.0f;
  UpdateEachSecond();
}

void AbsUICanvas::UpdateEachSecond() {}

void AbsUICanvas::BeforeHideLayer() {}

void AbsUICanvas::DisableLayer() {
  if (position == Position::Middle) return;
  if (engine::GraphicRaycaster* raycaster = graphicRaycaster.Get()) raycaster->SetEnabled(false);
}

void AbsUICanvas::HideLayer() {
  // Taken out before it runs: the listener may set a new one for the next hide.
  if (OnClosePanel) {
    std::function<void()> listener = std::move(OnClosePanel);
    OnClosePanel = nullptr;
    listener();
  }
  // The queue advances whether or not a listener was set, and after the listener has run.
  if (UICanvasController* controller = UICanvasController::Instance()) controller->UpdateQueue(layerKey);
}

void AbsUICanvas::DestroyLayer() {}

void AbsUICanvas::SpecialMoveIn() {}

void AbsUICanvas::SpecialMoveOut() {}

void AbsUICanvas::Close() {
  // Input goes off before the manager is asked, so the close button cannot be clicked again during
  // the close transition.
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->interactable = false;
  if (layerAnimType == AnimType::None)
    if (engine::GraphicRaycaster* raycaster = graphicRaycaster.Get()) raycaster->SetEnabled(false);
  if (UICanvasController* controller = UICanvasController::Instance()) {
    controller->HideLayer(this);
  } else {
    engine::Log::Warning("Layer not closed: there is no layer manager: " + LayerName(*this));
  }
}

void AbsUICanvas::ProcessBackButton() {
  // Only an Animation layer has to wait for its open to finish. A Tween layer may close halfway
  // in, because PlayTween first settles the tween still running.
  if ((layerAnimType != AnimType::Animation || isLayerAnimOpenDone) && isAllowBack) Close();
}

void AbsUICanvas::OnLayerOpenDone() {
  // The Animator stays off between transitions; PlayAnimation turns it on again before setting a
  // trigger.
  if (engine::Animator* animator = anim.Get()) animator->SetEnabled(false);
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->interactable = true;
  ENGINE_TRACE("Open done");
  isLayerAnimOpenDone = true;
}

void AbsUICanvas::OnLayerCloseDone() {
  if (engine::Animator* animator = anim.Get()) animator->SetEnabled(false);
  ENGINE_TRACE("Close done");
  // A cached instance may be shown again, so it must not keep the input lock of its close.
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->interactable = true;
  // Set before the instance is handed back: caching may destroy it.
  isLayerAnimOpenDone = true;
  HideLayer();
  // HideLayer runs the close listener and any override, and either may destroy this layer; a
  // destroyed one must not go to the cache.
  if (IsDestroyed()) return;
  if (UICanvasController* controller = UICanvasController::Instance()) controller->CacheLayer(this);
}

// ---------------------------------------------------------------- manager side

void AbsUICanvas::InitLayer(UICanvasKey key) {
  // The root may lack some of these components, so later code tests each reference before using
  // it.
  if (engine::GameObject* go = gameObject()) {
    canvasGroup = go->GetComponent<engine::CanvasGroup>();
    canvas = go->GetComponent<engine::Canvas>();
    anim = go->GetComponent<engine::Animator>();
    graphicRaycaster = go->GetComponent<engine::GraphicRaycaster>();
  }
  isLayerAnimOpenDone = false;
  layerKey = key;
  // The warning is written before the fallback so that it still carries the bad number.
  if (!IsKnownPosition(position)) {
    engine::Log::Warning("Layer band is no known position, drawn in the Bottom band: " + LayerName(*this) +
                         " (" + std::to_string(static_cast<std::int32_t>(position)) + ")");
    position = Position::Bottom;
  }
  // The drawn type overwrites Random, so each later open and close of this instance uses the same
  // one. Left as Random, PlayTween would find nothing to play. Without a world the choice is Zoom.
  if (displayType == PopupDisplayType::Random) {
    engine::World* w = world();
    const int drawn = w ? w->random().Range(static_cast<int>(PopupDisplayType::Zoom),
                                            static_cast<int>(PopupDisplayType::BottomToUp) + 1)
                        : static_cast<int>(PopupDisplayType::Zoom);
    displayType = static_cast<PopupDisplayType>(drawn);
  }
  counterTime = 1.0f;
  // Every call adds another handler, which is one reason to run InitLayer once per instance. The
  // handler calls the virtual Close, so an override is honoured.
  if (engine::Button* button = baseButtonClose.Get()) button->onClick.Add([this] { Close(); });
}

void AbsUICanvas::SetSortOrder(int order) {
  if (engine::Canvas* c = canvas.Get()) c->sortingOrder = order;
  for (const auto& child : childOrders)
    if (UIChildCanvas* c = child.Get()) c->ResetOrder(order);
}

// With an Animator, this only starts the clip. The clip has to raise its end event, since that is
// what restores input and sets the open flag.
void AbsUICanvas::PlayAnimation(AnimKey key) {
  engine::Animator* animator = anim.Get();
  if (!animator) {
    // Nothing to play: an open counts as done; a close finishes at once so the layer still hides.
    isLayerAnimOpenDone = true;
    if (key == AnimKey::ClosePopup) FinishAtOnce(false, "it has no Animator");
    return;
  }
  isLayerAnimOpenDone = false;
  animator->SetEnabled(true);
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->interactable = false;
  animator->SetTrigger(TriggerName(key));
}

void AbsUICanvas::PlayTween(AnimKey key) {
  // Must come before input is switched off: stopping a running open calls OnLayerOpenDone, which
  // switches input on. It also restores the resting look, so a zoom-out interrupted at scale 0.4
  // does not make 0.4 the target of the next zoom-in.
  StopTransition();
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->interactable = false;
  const bool open = key == AnimKey::OpenPopup;
  bool started = false;
  switch (displayType) {
    case PopupDisplayType::Zoom: started = open ? StartZoomIn() : StartZoomOut(); break;
    case PopupDisplayType::LeftToRight:
    case PopupDisplayType::RightToLeft:
    case PopupDisplayType::UptoBottom:
    case PopupDisplayType::BottomToUp: started = open ? StartMoveIn() : StartMoveOut(); break;
    case PopupDisplayType::Fade: started = open ? StartFadeIn() : StartFadeOut(); break;
    case PopupDisplayType::Special:
      if (open)
        SpecialMoveIn();
      else
        SpecialMoveOut();
      // Skips the check below, because the override reports its own end.
      return;
    case PopupDisplayType::None:
    case PopupDisplayType::Random: break;
  }
  if (!started) FinishAtOnce(open, "its tween has nothing to play");
}

// These direct calls bypass PlayTween: they neither stop a running transition nor lock input, and
// do nothing when the needed component is absent.
void AbsUICanvas::ZoomIn() { StartZoomIn(); }
void AbsUICanvas::ZoomOut() { StartZoomOut(); }
void AbsUICanvas::FadeIn() { StartFadeIn(); }
void AbsUICanvas::FadeOut() { StartFadeOut(); }
void AbsUICanvas::MoveIn() { StartMoveIn(); }
void AbsUICanvas::MoveOut() { StartMoveOut(); }

void AbsUICanvas::StopTransition() {
  if (!_transition.handle.IsActive()) {
    _transition = Transition{};
    return;
  }
  // Copied and cleared first, so an OnLayerOpenDone override sees no transition running and can
  // start one that is not wiped afterwards.
  Transition stopped = _transition;
  _transition = Transition{};
  stopped.handle.Kill(false);
  RestoreLook(stopped);
  // A stopped close reports nothing, so the layer is neither hidden nor cached.
  if (stopped.open) OnLayerOpenDone();
}

glm::vec3 AbsUICanvas::OffScreenPoint() const {
  const engine::RectTransform* panel = targetTween.Get();
  if (!panel) return glm::vec3(0.0f);
  glm::vec3 p = panel->transform()->localPosition();
  const engine::Rect target = panel->rect();
  engine::Rect screen;
  if (const engine::Canvas* c = canvas.Get())
    if (const auto* rt = c->gameObject()->GetComponent<engine::RectTransform>()) screen = rt->rect();
  // Half the sum of both sizes puts a centred panel just past the edge. With a screen 1080 wide
  // and a panel 600 wide, LeftToRight gives x = -840, so the panel's right edge lies at -540, the
  // screen's left edge. The other axis keeps its current value.
  const float wT = target.width, hT = target.height, wC = screen.width, hC = screen.height;
  switch (displayType) {
    case PopupDisplayType::LeftToRight: p.x = (-wC - wT) * 0.5f; break;
    case PopupDisplayType::RightToLeft: p.x = (wT + wC) * 0.5f; break;
    case PopupDisplayType::UptoBottom: p.y = (hT + hC) * 0.5f; break;
    case PopupDisplayType::BottomToUp: p.y = (-hC - hT) * 0.5f; break;
    default: break;
  }
  return p;
}

void AbsUICanvas::OnAnimationEvent(const std::string& eventName) {
  if (eventName == kOpenDoneEvent)
    OnLayerOpenDone();
  else if (eventName == kCloseDoneEvent)
    OnLayerCloseDone();
}

// ---------------------------------------------------------------- tweens

// Zoom and move transitions fade the layer's canvas group along with the panel, when it has one.
void AbsUICanvas::JoinFadeIn(engine::SequenceHandle& sequence, Transition& look) {
  engine::CanvasGroup* group = canvasGroup.Get();
  if (!group) return;
  group->alpha = 0.0f;
  look.hasAlpha = true;
  // The end value is a fixed 1, whereas StartFadeIn returns to the alpha it found.
  look.alpha = 1.0f;
  sequence.Join(AlphaTo(group, 1.0f, Duration));
}

void AbsUICanvas::JoinFadeOut(engine::SequenceHandle& sequence, Transition& look) {
  engine::CanvasGroup* group = canvasGroup.Get();
  if (!group) return;
  look.hasAlpha = true;
  look.alpha = group->alpha;
  // Half the duration, 0.175 of 0.35 seconds, so the layer is transparent well before the panel
  // stops moving.
  sequence.Join(AlphaTo(group, 0.0f, Duration * 0.5f));
}

bool AbsUICanvas::StartZoomIn() {
  engine::RectTransform* panel = targetTween.Get();
  if (!panel) return false;
  engine::Transform* t = panel->transform();
  Transition look;
  look.open = true;
  look.hasScale = true;
  // Read before the scale is zeroed, since this value is both the tween's target and what
  // StopTransition restores.
  look.scale = t->localScale();
  t->SetLocalScale(glm::vec3(0.0f));
  engine::SequenceHandle sequence = engine::MakeSequence(this).Append(
      engine::TweenScale(t, look.scale, Duration).SetEase(engine::Ease::OutBack));
  JoinFadeIn(sequence, look);
  Begin(sequence, look);
  return true;
}

bool AbsUICanvas::StartZoomOut() {
  engine::RectTransform* panel = targetTween.Get();
  if (!panel) return false;
  engine::Transform* t = panel->transform();
  Transition look;
  look.hasScale = true;
  look.scale = t->localScale();
  engine::SequenceHandle sequence = engine::MakeSequence(this).Append(
      engine::TweenScale(t, glm::vec3(0.0f), Duration).SetEase(engine::Ease::OutBack));
  JoinFadeOut(sequence, look);
  Begin(sequence, look);
  return true;
}

bool AbsUICanvas::StartFadeIn() {
  engine::CanvasGroup* group = canvasGroup.Get();
  if (!group) return false;
  Transition look;
  look.open = true;
  look.hasAlpha = true;
  // The current alpha becomes the target, so a group resting at 0.8 fades in to 0.8.
  look.alpha = group->alpha;
  group->alpha = 0.0f;
  Begin(AlphaTo(group, look.alpha, Duration).SetEase(engine::Ease::OutBack), look);
  return true;
}

bool AbsUICanvas::StartFadeOut() {
  engine::CanvasGroup* group = canvasGroup.Get();
  if (!group) return false;
  Transition look;
  look.hasAlpha = true;
  look.alpha = group->alpha;
  Begin(AlphaTo(group, 0.0f, Duration).SetEase(engine::Ease::OutBack), look);
  return true;
}

bool AbsUICanvas::StartMoveIn() {
  engine::RectTransform* panel = targetTween.Get();
  if (!panel) return false;
  engine::Transform* t = panel->transform();
  Transition look;
  look.open = true;
  look.hasPosition = true;
  // The resting position is saved before the panel jumps off screen. InBack first pulls it
  // slightly further out, then brings it in.
  look.position = t->localPosition();
  t->SetLocalPosition(OffScreenPoint());
  engine::SequenceHandle sequence = engine::MakeSequence(this).Append(
      engine::TweenLocalMove(t, look.position, Duration).SetEase(engine::Ease::InBack));
  JoinFadeIn(sequence, look);
  Begin(sequence, look);
  return true;
}

bool AbsUICanvas::StartMoveOut() {
  engine::RectTransform* panel = targetTween.Get();
  if (!panel) return false;
  engine::Transform* t = panel->transform();
  Transition look;
  look.hasPosition = true;
  // Saved so that RestoreLook can bring the panel back after the close; otherwise the next move-in
  // would take the off-screen point as its target.
  look.position = t->localPosition();
  engine::SequenceHandle sequence = engine::MakeSequence(this).Append(
      engine::TweenLocalMove(t, OffScreenPoint(), Duration).SetEase(engine::Ease::OutBack));
  JoinFadeOut(sequence, look);
  Begin(sequence, look);
  return true;
}

// Callers record the look and set the starting values first. The record is stored before the
// completion callback is attached, because FinishTransition reads it.
void AbsUICanvas::Begin(engine::TweenHandle handle, const Transition& look) {
  _transition = look;
  _transition.handle = handle;
  handle.SetUpdate(true).OnComplete([this] { FinishTransition(); });
}

void AbsUICanvas::RestoreLook(const Transition& look) {
  // Only flagged parts are written, as the others hold defaults such as scale 1 that would
  // overwrite authored values.
  if (look.hasScale || look.hasPosition) {
    if (engine::RectTransform* panel = targetTween.Get()) {
      if (look.hasScale) panel->transform()->SetLocalScale(look.scale);
      if (look.hasPosition) panel->transform()->SetLocalPosition(look.position);
    }
  }
  if (look.hasAlpha)
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = look.alpha;
}

void AbsUICanvas::FinishTransition() {
  Transition done = _transition;
  _transition = Transition{};
  // A finished open has already reached its recorded look, so nothing needs restoring.
  if (done.open) {
    OnLayerOpenDone();
    return;
  }
  // The authored look goes back first: hiding may cache the instance, or destroy it when the
  // layer allows destruction, and a destroyed instance must not be touched afterwards.
  RestoreLook(done);
  OnLayerCloseDone();
}

void AbsUICanvas::FinishAtOnce(bool open, const char* why) {
  // One warning per instance, shared by opens and closes; the transition itself is still completed
  // on every call.
  if (!_warnedDisplayType) {
    _warnedDisplayType = true;
    engine::Log::Warning(std::string("Layer transition finished at once, ") + why + ": " + LayerName(*this));
  }
  if (open)
    OnLayerOpenDone();
  else
    OnLayerCloseDone();
}

}  // namespace game
