#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/BaseUserDataAssetUIShow.h"
#include "game/ui/PopupDisplayType.h"
#include "game/ui/UICanvasKey.h"
#include "game/ui/UIChildCanvas.h"

namespace game {

// The base of every layer (screen or popup) the layer manager (UICanvasController) opens by key.
// It is the component on the root of a layer template, next to the layer's Canvas.
//
// The manager calls the life-cycle operations in a fixed order; an override calls the base first
// and then adds its own steps.
//   open:  built: InitLayer(key), drawing order (SetSortOrder), StartLayer() -- reused: activated,
//          drawing order -- then ShowLayer(); the band's previous top gets DisableLayer(); this
//          layer joins its band and gets EnableLayer(); then the open transition, ending in
//          OnLayerOpenDone().
//   close: Close() (or the manager's HideLayer): off the band; the layer below is activated, gets
//          ReloadLayer() and, if this was the top, EnableLayer(); BeforeHideLayer(); the close
//          transition ending in OnLayerCloseDone(), which runs HideLayer() and has the manager
//          cache the instance (or destroy it when allowDestroy).
//
// Transitions (layerAnimType): None, an Animator clip ("OpenPopup"/"ClosePopup" triggers; the clips
// raise the animation events "OnLayerOpenDone"/"OnLayerCloseDone" at their ends), or a tween chosen
// by displayType. Every tween runs on unscaled time (menus play while the game is paused) for
// Duration seconds. A transition with nothing to play (a Tween layer whose display type is None or
// an unknown value, Fade without a canvas group, no panel to move, an Animation layer without an
// Animator) finishes at once, so a layer can always be closed.
//
// Making a screen a layer: derive from AbsUICanvas (ENGINE_COMPONENT(UI_MyScreen, AbsUICanvas),
// registered with the game's types); override StartLayer for one-time wiring and ShowLayer to
// refresh the content, calling the base first, and reset widgets in HideLayer after the base.
// Author a prefab whose root has a RectTransform, a Canvas, a CanvasScaler (1080 x 1920), a
// GraphicRaycaster, a CanvasGroup and the component, with targetTween pointing at a panel that is a
// direct child of the root (the move tweens compute the off-screen point in the root's space); put
// its path at the key's index of data/ui/layers/DataUICanvas.json. Close it with Close() or
// UICanvasController::HideLayer(key); keep an engine::Ref to it across frames.
class AbsUICanvas : public engine::Behaviour, public engine::AnimationEventReceiver {
 public:
  ENGINE_COMPONENT(AbsUICanvas, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<AbsUICanvas>& t) {
    t.Field("gContentAll", &AbsUICanvas::gContentAll)
        .Field("layerAnimType", &AbsUICanvas::layerAnimType)
        .Field("allowDestroy", &AbsUICanvas::allowDestroy)
        .Field("isGameLayer", &AbsUICanvas::isGameLayer)
        .Field("hideBehindLayers", &AbsUICanvas::hideBehindLayers)
        .Field("targetTween", &AbsUICanvas::targetTween)
        .Field("displayType", &AbsUICanvas::displayType)
        .Field("position", &AbsUICanvas::position)
        .Field("childOrders", &AbsUICanvas::childOrders)
        .Field("isAllowBack", &AbsUICanvas::isAllowBack)
        .Field("baseButtonClose", &AbsUICanvas::baseButtonClose);
  }

  // The transition's name is also the Animator trigger ("OpenPopup", "ClosePopup").
  enum class AnimKey : std::int32_t { OpenPopup = 0, ClosePopup = 1 };
  enum class AnimType : std::int32_t { None = 0, Animation = 1, Tween = 2 };
  // The band a layer is drawn in; each band is a stack of its own.
  enum class Position : std::int32_t { Bottom = 0, Middle = 1, Top = 2 };

  // The transition length in seconds.
  static constexpr float Duration = 0.35f;
  // The animation events an Animation layer's clips raise at their ends.
  static constexpr const char* kOpenDoneEvent = "OnLayerOpenDone";
  static constexpr const char* kCloseDoneEvent = "OnLayerCloseDone";

  // ---- authored (on the template)
  engine::Ref<engine::GameObject> gContentAll;  // the content root (for subclasses)
  AnimType layerAnimType = AnimType::None;
  bool allowDestroy = false;      // destroyed when it hides instead of cached
  bool isGameLayer = false;       // cached instances go in the manager's game-layer purge
  bool hideBehindLayers = false;  // a None-transition layer deactivates the layer below while shown
  engine::Ref<engine::RectTransform> targetTween;  // the panel the tweens scale or move
  PopupDisplayType displayType = PopupDisplayType::Zoom;
  Position position = Position::Bottom;
  std::vector<engine::Ref<UIChildCanvas>> childOrders;  // re-ordered after every drawing-order change
  // ---- taken from the root at InitLayer
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::GraphicRaycaster> graphicRaycaster;
  // ---- state
  int layerIndex = 0;  // index in the band (kept by the manager)
  UICanvasKey layerKey = UICanvasKey::NONE;
  bool isAllowBack = false;  // authored: the back key closes the layer
  bool isLayerAnimOpenDone = false;
  std::vector<engine::Ref<BaseUserDataAssetUIShow>> arrayShows;  // filled by StartLayer
  engine::Ref<engine::Button> baseButtonClose;                   // authored, optional: calls Close()
  // One-shot listener run when the layer hides, then cleared.
  std::function<void()> OnClosePanel;
  float counterTime = 1.0f;  // seconds until the next UpdateEachSecond

  // ---- life cycle (virtual, in this order)
  // Once per built instance, after InitLayer and the drawing order: wiring, references.
  virtual void StartLayer();
  // Once, on the manager's first layer after it is shown.
  virtual void FirstLoadLayer();
  // Every time the instance is handed out, before it joins its band: refresh the content.
  virtual void ShowLayer();
  // The layer became its band's top: input on.
  virtual void EnableLayer();
  // The layer directly above it closed.
  virtual void ReloadLayer();

 protected:
  // The per-frame tick: about once per second of scaled time, UpdateEachSecond().
  void Update() override;
  virtual void UpdateEachSecond();

 public:
  // Before the close transition starts.
  virtual void BeforeHideLayer();
  // Another layer was shown above it in its band: input off (Middle layers keep theirs).
  virtual void DisableLayer();
  // The layer hides (after its close transition): runs and clears OnClosePanel, then advances the
  // manager's queue. Overrides keep this and reset their widgets.
  virtual void HideLayer();
  // Just before the instance's object is destroyed.
  virtual void DestroyLayer();

 protected:
  // The own transition of a Special layer; must end in OnLayerOpenDone / OnLayerCloseDone.
  virtual void SpecialMoveIn();
  virtual void SpecialMoveOut();

 public:
  // How the layer closes itself (close buttons, the back key, its own handlers).
  virtual void Close();
  // The back key reached this layer (the top of the Bottom band, its open finished).
  virtual void ProcessBackButton();

 protected:
  // End of every open / close transition.
  virtual void OnLayerOpenDone();
  virtual void OnLayerCloseDone();

 public:
  // ---- used by the manager
  // Once per built instance: takes the root's canvas, canvas group, animator and raycaster, stores
  // the key, fixes a Random display type for good, wires baseButtonClose.
  void InitLayer(UICanvasKey key);
  void SetLayerIndex(int index) { layerIndex = index; }
  // The canvas's drawing order, then every childOrders entry follows.
  void SetSortOrder(int order);
  void PlayAnimation(AnimKey key);
  void PlayTween(AnimKey key);
  // The six tweens (PlayTween picks one by displayType).
  void ZoomIn();
  void ZoomOut();
  void FadeIn();
  void FadeOut();
  void MoveIn();
  void MoveOut();
  // None layers, or the open transition finished.
  bool IsLayerOpenDone() const { return layerAnimType == AnimType::None || isLayerAnimOpenDone; }
  // True while an open or close tween runs.
  bool IsTransitionPlaying() const { return _transition.handle.IsActive(); }
  // Ends a running tween at once: an open lands on its end look (and counts as done), a close
  // puts the look back without hiding the layer. Used when another transition starts and when the
  // manager hides layers without transitions.
  void StopTransition();
  // The off-screen point MoveIn starts from and MoveOut ends at, for the current display type.
  glm::vec3 OffScreenPoint() const;

  // Animation events of an Animation layer's clips.
  void OnAnimationEvent(const std::string& eventName) override;

 private:
  // What a running tween needs when it ends or is stopped: the look to put back (the end look of
  // an open, the look before a close).
  struct Transition {
    engine::TweenHandle handle;
    bool open = false;
    bool hasScale = false;
    bool hasAlpha = false;
    bool hasPosition = false;
    glm::vec3 scale{1.0f};
    float alpha = 1.0f;
    glm::vec3 position{0.0f};
  };

  void JoinFadeIn(engine::SequenceHandle& sequence, Transition& look);
  void JoinFadeOut(engine::SequenceHandle& sequence, Transition& look);
  bool StartZoomIn();
  bool StartZoomOut();
  bool StartFadeIn();
  bool StartFadeOut();
  bool StartMoveIn();
  bool StartMoveOut();
  void Begin(engine::TweenHandle handle, const Transition& look);
  void RestoreLook(const Transition& look);
  void FinishTransition();
  void FinishAtOnce(bool open, const char* why);

  Transition _transition;
  bool _warnedDisplayType = false;
};

}  // namespace game
