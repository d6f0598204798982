/*
 * Implements the concrete tutorial actions: highlights that react to a click, waits for a layer,
 * the player or a timer, and one-shots that do their work in the first update. Waits finish from a
 * callback or a frame countdown, while one-shots set isDoneAction themselves. Event subscriptions
 * made on entry are reset on exit, and their listeners hold a Ref so that a late event finds no
 * action instead of a destroyed one. The HUD, the overlay and the island are looked up at each use
 * and may be null.
 */
#include "game/features/tutorial/TutorialActions.h"

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/boosters/UI_WatchAdsForBooster.h"
#include "game/characters/Player.h"
#include "game/features/tutorial/TutorialManager.h"
#include "game/features/tutorial/TutorialStep.h"
#include "game/ui/UICanvasController.h"
#include "game/world/GameManager.h"
#include "game/world/IslandManager.h"
#include "game/world/MainBuilding.h"
#include "game/world/RegionManager.h"

namespace game {
namespace {

// The layer controller is asked first; the search through the world is the fallback when there is
// no controller or it has no such layer. The result is null when both fail.
UI_InGame* Hud() {
  if (UICanvasController* layers = UICanvasController::Instance())
    if (UI_InGame* hud = layers->GetLayer<UI_InGame>()) return hud;
  return engine::FindObjectOfType<UI_InGame>();
}

// The missing overlay is logged here, so callers only test for null and skip their overlay work.
UI_TutorialPopUp* Overlay() {
  UI_TutorialPopUp* overlay = UI_TutorialPopUp::instance.Get();
  if (!overlay) engine::Log::Error("Tutorial action without a tutorial overlay");
  return overlay;
}

IslandManager* CurrentIsland() {
  const RegionManager* region = RegionManager::Instance();
  return region ? region->GetCurrentIsland() : nullptr;
}

// The HUD's watch-an-ad board while it is open.
UI_WatchAdsForBooster* ActiveWatchAdsBoard() {
  UI_InGame* hud = Hud();
  auto* board =
      hud ? dynamic_cast<UI_WatchAdsForBooster*>(hud->GetBoard(UI_InGame::BoardIndex::WATCH_ADS_FOR_BOOSTER))
          : nullptr;
  return board && board->isShowing && board->gameObject()->activeInHierarchy() ? board : nullptr;
}

// Both layer-close waits: the shown layer's one-shot close listener becomes `onClose`. Without
// such a layer the wait could never end, so the step ends at once instead.
void WaitForLayerClose(TutorialAction& action, UICanvasKey key, std::function<void()> onClose) {
  UICanvasController* layers = UICanvasController::Instance();
  AbsUICanvas* layer = layers ? layers->GetLayer(key) : nullptr;
  if (!layer) {
    engine::Log::Warning("Tutorial waits for layer " + ToString(key) + ", which is not shown; the step ends");
    // This can run inside OnEnterAction, so the step may end before the action has had a single
    // update. An action without a step can only mark itself done.
    if (TutorialStep* step = action.step()) {
      step->EndStep();
    } else {
      action.isDoneAction = true;
    }
    return;
  }
  // This is an assignment, not a subscription, so the exit has nothing to reset; the Ref captured
  // in onClose covers an action that is gone by the time the layer closes.
  layer->OnClosePanel = std::move(onClose);
}

}  // namespace

// ---------------------------------------------------------------- highlights

void TutorialBaseActionHighLight::OnEnterAction() {
  TutorialAction::OnEnterAction();
  UI_TutorialPopUp* overlay = Overlay();
  if (!overlay) return;
  engine::Ref<TutorialBaseActionHighLight> self(this);
  // Only one of the two events is subscribed: with isMustClick a click on the dark panel does not
  // reach OnClickTut, and without it a click on the highlight does not.
  auto& event = isMustClick ? overlay->On_ClickTutHighLight : overlay->On_ClickDarkPanel;
  _click = event.Subscribe([self] {
    if (TutorialBaseActionHighLight* action = self.Get()) action->OnClickTut();
  });
}

void TutorialBaseActionHighLight::OnExitAction() {
  TutorialAction::OnExitAction();
  _click.Reset();
}

// The highlight is placed on the first update, so the whole entry, including what a derived class
// adds to OnEnterAction, has already run when the position is asked for.
void TutorialBaseActionHighLight::FirstTimeUpdateAction() { StartHighLight(); }

void TutorialBaseActionHighLight::StartHighLight() {
  const glm::vec2 at = GetPositionToHighLight();
  if (UI_TutorialPopUp* overlay = Overlay())
    overlay->SetUpHighLight(isMustClick, glm::vec3(at, 0.0f), sizeHighLight);
}

glm::vec2 TutorialActionHighLightButtonBoosterUI::GetPositionToHighLight() const {
  const UI_InGame* hud = Hud();
  return hud ? hud->GetBoosterItemById(id) : glm::vec2(0.0f);
}

void TutorialActionHighLightButtonBoosterUI::OnClickTut() {
  TutorialBaseActionHighLight::OnClickTut();
  // The click arrived at the overlay, so the booster's own handler has to be called from here.
  if (UI_InGame* hud = Hud()) hud->OnClickBoosterId(id);
}

void TutorialActionHighLightBoardInGame::OnEnterAction() {
  TutorialBaseActionHighLight::OnEnterAction();
  if (board != UI_InGame::BoardIndex::WATCH_ADS_FOR_BOOSTER) return;
  if (UI_WatchAdsForBooster* watch = ActiveWatchAdsBoard()) watch->SetFreeState(true);
}

void TutorialActionHighLightBoardInGame::OnExitAction() {
  TutorialBaseActionHighLight::OnExitAction();
  if (board != UI_InGame::BoardIndex::WATCH_ADS_FOR_BOOSTER) return;
  UI_InGame* hud = Hud();
  // The board is fetched without the open check that entry uses: it may have closed in the
  // meantime, and its free state must be cleared all the same.
  if (auto* watch = hud ? dynamic_cast<UI_WatchAdsForBooster*>(
                              hud->GetBoard(UI_InGame::BoardIndex::WATCH_ADS_FOR_BOOSTER))
                        : nullptr)
    watch->SetFreeState(false);
}

glm::vec2 TutorialActionHighLightBoardInGame::GetPositionToHighLight() const {
  const UI_InGame* hud = Hud();
  return hud ? hud->GetBoardPositionByIndex(static_cast<int>(board)) : glm::vec2(0.0f);
}

void TutorialActionHighLightBoardInGame::OnClickTut() {
  TutorialBaseActionHighLight::OnClickTut();
  // The free state set on entry is still on at this point, since it is not cleared until
  // OnExitAction.
  if (UI_WatchAdsForBooster* watch = ActiveWatchAdsBoard()) watch->OnClickWatchAds();
}

// ---------------------------------------------------------------- waits

void TutorialActionWaitForTutCanvasClick::OnEnterAction() {
  TutorialAction::OnEnterAction();
  UI_TutorialPopUp* overlay = Overlay();
  if (!overlay) return;
  engine::Ref<TutorialActionWaitForTutCanvasClick> self(this);
  _click = overlay->On_ClickDarkPanel.Subscribe([self] {
    if (TutorialActionWaitForTutCanvasClick* action = self.Get()) action->isDoneAction = true;
  });
}

void TutorialActionWaitForTutCanvasClick::OnExitAction() {
  TutorialAction::OnExitAction();
  _click.Reset();
}

void TutorialActionWaitForAbsCanvasClose::OnEnterAction() {
  // The base entry has to run first: it clears isDoneAction, which WaitForLayerClose may set at
  // once when the layer is missing.
  TutorialAction::OnEnterAction();
  engine::Ref<TutorialActionWaitForAbsCanvasClose> self(this);
  WaitForLayerClose(*this, canvas, [self] {
    if (TutorialActionWaitForAbsCanvasClose* action = self.Get()) action->OnClose();
  });
}

void TutorialActionWaitForPopUpClose::OnEnterAction() {
  TutorialAction::OnEnterAction();
  engine::Ref<TutorialActionWaitForPopUpClose> self(this);
  WaitForLayerClose(*this, canvasToWait, [self] {
    if (TutorialActionWaitForPopUpClose* action = self.Get()) action->OnClose();
  });
}

void TutorialActionWaitForPlayerMoveOutHome::OnEnterAction() {
  TutorialAction::OnEnterAction();
  MainBuilding* home = engine::FindObjectOfType<MainBuilding>();
  if (!home) return;
  engine::Ref<TutorialActionWaitForPlayerMoveOutHome> self(this);
  _leave = home->OnPlayerLeave.Subscribe([self] {
    if (TutorialActionWaitForPlayerMoveOutHome* action = self.Get()) action->OnMoveOut();
  });
}

void TutorialActionWaitForPlayerMoveOutHome::OnExitAction() {
  TutorialAction::OnExitAction();
  _leave.Reset();
}

void TutorialActionWaitForSeconds::OnEnterAction() {
  TutorialAction::OnEnterAction();
  // The countdown runs on a separate field, so timeWait keeps its authored value and each entry
  // starts with the full time.
  counter = timeWait;
}

void TutorialActionWaitForSeconds::RunUpdateAction() {
  if (counter <= 0.0f) return;
  // With timeWait 0.05 and frames of 0.02, counter goes 0.03, 0.01, -0.01, so the wait ends on the
  // third update, slightly late rather than early.
  counter -= engine::Time::deltaTime();
  if (counter <= 0.0f) isDoneAction = true;
}

// ---------------------------------------------------------------- one-shot

void TutorialActionDropBooster::FirstTimeUpdateAction() {
  IslandManager* island = CurrentIsland();
  const GameManager* driver = GameManager::Instance();
  const Player* player = driver ? driver->character.Get() : nullptr;
  if (!island || !player) return;
  // The position is read at the moment of the drop, so the booster appears where the player stands
  // now, not where the step began.
  island->DropBoosterId(idBooster, player->transform()->position());
  isDoneAction = true;
}

void TutorialActionCheckIfBoosterStillAvailable::FirstTimeUpdateAction() {
  TutorialManager* manager = TutorialManager::Instance();
  IslandManager* island = CurrentIsland();
  // A current island other than the one held in IslandLogTut stops the tutorial. Drops are allowed
  // again first, since a stopped tutorial cannot be relied on to reach a later action that does
  // so. isDoneAction stays false on this path because the action was abandoned, not finished.
  // Without a manager the comparison is skipped and the action simply completes.
  if (manager && island != manager->IslandLogTut.Get()) {
    if (island) island->isAllowDropBooster = true;
    manager->StopThisTut();
    return;
  }
  isDoneAction = true;
}

// isDoneAction is set outside the null check, so a missing island cannot hold up the step; the
// one-shots below follow the same rule for their manager or overlay.
void TutorialActionSetStateDropItem::FirstTimeUpdateAction() {
  if (IslandManager* island = CurrentIsland()) island->isAllowDropBooster = isEnable;
  isDoneAction = true;
}

void TutorialActionSetStateDropItem::OnExitAction() {
  TutorialAction::OnExitAction();
  // The HUD's booster buttons are checked on exit, by which time the first update has already
  // changed the island's drop flag.
  if (UI_InGame* hud = Hud()) hud->CheckStateButtonBooster();
}

void TutorialActionMarkThisTutDoneFromHere::FirstTimeUpdateAction() {
  if (TutorialManager* manager = TutorialManager::Instance()) manager->MarkThisTutDoneBeforeStepEnd();
  isDoneAction = true;
}

void TutorialActionShowBlankPanel::FirstTimeUpdateAction() {
  if (UI_TutorialPopUp* overlay = Overlay()) overlay->ShowBlankPanel(true);
  isDoneAction = true;
}

void TutorialActionEnableDarkColorTut::FirstTimeUpdateAction() {
  if (UI_TutorialPopUp* overlay = Overlay()) overlay->SetDarkColorState(isEnableDarkColor);
  isDoneAction = true;
}

void TutorialActionStateRaycastTutorial::FirstTimeUpdateAction() {
  // The search goes through the world instead of Overlay, so a missing overlay is not logged as an
  // error here.
  if (auto* overlay = engine::FindObjectOfType<UI_TutorialPopUp>())
    overlay->SetStateRaycastTarget(isActiveRaycast);
  isDoneAction = true;
}

}  // namespace game
