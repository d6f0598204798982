#pragma once

#include <glm/glm.hpp>

#include "engine/core/MulticastDelegate.h"
#include "engine/data/Reflection.h"
#include "game/features/tutorial/TutorialAction.h"
#include "game/features/tutorial/UI_TutorialPopUp.h"
#include "game/screens/UI_InGame.h"
#include "game/ui/UICanvasKey.h"

namespace game {

// ---------------------------------------------------------------- highlights

// Points the overlay at a spot and finishes on a click: on the highlight only (isMustClick), or
// anywhere on the dark panel. The position is read at the first update, not at entry, so the
// previous action may have moved or opened the target.
class TutorialBaseActionHighLight : public TutorialAction {
 public:
  ENGINE_ASSET(TutorialBaseActionHighLight, TutorialAction)
  static void Reflect(engine::TypeBuilder<TutorialBaseActionHighLight>& t) {
    t.Field("isMustClick", &TutorialBaseActionHighLight::isMustClick)
        .Field("sizeHighLight", &TutorialBaseActionHighLight::sizeHighLight);
  }

  bool isMustClick = true;
  UI_TutorialPopUp::HighLighSize sizeHighLight = UI_TutorialPopUp::HighLighSize::NormalSize;

  void OnEnterAction() override;
  void OnExitAction() override;
  void FirstTimeUpdateAction() override;

  virtual void OnClickTut() { isDoneAction = true; }
  virtual glm::vec2 GetPositionToHighLight() const { return glm::vec2(0.0f); }
  virtual void StartHighLight();

 private:
  engine::EventSubscription _click;
};

// The HUD slot showing booster `id`; a click opens its watch-an-ad board.
class TutorialActionHighLightButtonBoosterUI : public TutorialBaseActionHighLight {
 public:
  ENGINE_ASSET(TutorialActionHighLightButtonBoosterUI, TutorialBaseActionHighLight)
  static void Reflect(engine::TypeBuilder<TutorialActionHighLightButtonBoosterUI>& t) {
    t.Field("id", &TutorialActionHighLightButtonBoosterUI::id);
  }
  int id = 0;

  glm::vec2 GetPositionToHighLight() const override;
  void OnClickTut() override;
};

// An in-HUD board. On the watch-an-ad board it makes the board free while highlighted, and a
// click presses the board's button.
class TutorialActionHighLightBoardInGame : public TutorialBaseActionHighLight {
 public:
  ENGINE_ASSET(TutorialActionHighLightBoardInGame, TutorialBaseActionHighLight)
  static void Reflect(engine::TypeBuilder<TutorialActionHighLightBoardInGame>& t) {
    t.Field("board", &TutorialActionHighLightBoardInGame::board);
  }
  UI_InGame::BoardIndex board = UI_InGame::BoardIndex::MAIN_UPGRADE;

  void OnEnterAction() override;
  void OnExitAction() override;
  glm::vec2 GetPositionToHighLight() const override;
  void OnClickTut() override;
};

// ---------------------------------------------------------------- waits

// Done when the overlay's dark panel is clicked.
class TutorialActionWaitForTutCanvasClick : public TutorialAction {
 public:
  ENGINE_ASSET(TutorialActionWaitForTutCanvasClick, TutorialAction)
  void OnEnterAction() override;
  void OnExitAction() override;

 private:
  engine::EventSubscription _click;
};

// Done when the shown layer `canvas` hides (its one-shot OnClosePanel is taken over). A layer that
// is not shown on entry ends the step at once: there would be nothing to wait for.
class TutorialActionWaitForAbsCanvasClose : public TutorialAction {
 public:
  ENGINE_ASSET(TutorialActionWaitForAbsCanvasClose, TutorialAction)
  static void Reflect(engine::TypeBuilder<TutorialActionWaitForAbsCanvasClose>& t) {
    t.Field("canvas", &TutorialActionWaitForAbsCanvasClose::canvas);
  }
  UICanvasKey canvas = UICanvasKey::NONE;

  void OnEnterAction() override;
  void OnClose() { isDoneAction = true; }
};

// The same wait, under its own parameter name.
class TutorialActionWaitForPopUpClose : public TutorialAction {
 public:
  ENGINE_ASSET(TutorialActionWaitForPopUpClose, TutorialAction)
  static void Reflect(engine::TypeBuilder<TutorialActionWaitForPopUpClose>& t) {
    t.Field("canvasToWait", &TutorialActionWaitForPopUpClose::canvasToWait);
  }
  UICanvasKey canvasToWait = UICanvasKey::NONE;

  void OnEnterAction() override;
  void OnClose() { isDoneAction = true; }
};

// Done when the player leaves the home base's area.
class TutorialActionWaitForPlayerMoveOutHome : public TutorialAction {
 public:
  ENGINE_ASSET(TutorialActionWaitForPlayerMoveOutHome, TutorialAction)
  void OnEnterAction() override;
  void OnExitAction() override;
  void OnMoveOut() { isDoneAction = true; }

 private:
  engine::EventSubscription _leave;
};

// Done after timeWait seconds of scaled time (a pause does not count); 0 or less never finishes.
class TutorialActionWaitForSeconds : public TutorialAction {
 public:
  ENGINE_ASSET(TutorialActionWaitForSeconds, TutorialAction)
  static void Reflect(engine::TypeBuilder<TutorialActionWaitForSeconds>& t) {
    t.Field("timeWait", &TutorialActionWaitForSeconds::timeWait);
  }
  float timeWait = 1.0f;
  float counter = 0.0f;

  void OnEnterAction() override;
  void RunUpdateAction() override;
};

// ---------------------------------------------------------------- one-shot

// Drops booster idBooster at the player on the current island (waits while there is none).
class TutorialActionDropBooster : public TutorialAction {
 public:
  ENGINE_ASSET(TutorialActionDropBooster, TutorialAction)
  static void Reflect(engine::TypeBuilder<TutorialActionDropBooster>& t) {
    t.Field("idBooster", &TutorialActionDropBooster::idBooster);
  }
  int idBooster = 0;
  void FirstTimeUpdateAction() override;
};

// The player left the island the tutorial started on: drops are allowed there again and the
// tutorial is abandoned; otherwise it goes on.
class TutorialActionCheckIfBoosterStillAvailable : public TutorialAction {
 public:
  ENGINE_ASSET(TutorialActionCheckIfBoosterStillAvailable, TutorialAction)
  void FirstTimeUpdateAction() override;
};

// Booster drops on the current island on or off; on exit the HUD's booster button is checked.
class TutorialActionSetStateDropItem : public TutorialAction {
 public:
  ENGINE_ASSET(TutorialActionSetStateDropItem, TutorialAction)
  static void Reflect(engine::TypeBuilder<TutorialActionSetStateDropItem>& t) {
    t.Field("isEnable", &TutorialActionSetStateDropItem::isEnable);
  }
  bool isEnable = true;
  void FirstTimeUpdateAction() override;
  void OnExitAction() override;
};

// From here on the running tutorial counts as finished for later starts.
class TutorialActionMarkThisTutDoneFromHere : public TutorialAction {
 public:
  ENGINE_ASSET(TutorialActionMarkThisTutDoneFromHere, TutorialAction)
  void FirstTimeUpdateAction() override;
};

// The overlay's blank panel: nothing shown, the game runs.
class TutorialActionShowBlankPanel : public TutorialAction {
 public:
  ENGINE_ASSET(TutorialActionShowBlankPanel, TutorialAction)
  void FirstTimeUpdateAction() override;
};

// The dark panel's authored dark colour, or its faded one.
class TutorialActionEnableDarkColorTut : public TutorialAction {
 public:
  ENGINE_ASSET(TutorialActionEnableDarkColorTut, TutorialAction)
  static void Reflect(engine::TypeBuilder<TutorialActionEnableDarkColorTut>& t) {
    t.Field("isEnableDarkColor", &TutorialActionEnableDarkColorTut::isEnableDarkColor);
  }
  bool isEnableDarkColor = true;
  void FirstTimeUpdateAction() override;
};

// The overlay's input raycaster on or off (off: touches reach the HUD and the game).
class TutorialActionStateRaycastTutorial : public TutorialAction {
 public:
  ENGINE_ASSET(TutorialActionStateRaycastTutorial, TutorialAction)
  static void Reflect(engine::TypeBuilder<TutorialActionStateRaycastTutorial>& t) {
    t.Field("isActiveRaycast", &TutorialActionStateRaycastTutorial::isActiveRaycast);
  }
  bool isActiveRaycast = true;
  void FirstTimeUpdateAction() override;
};

}  // namespace game
