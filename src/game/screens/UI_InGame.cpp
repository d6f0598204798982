/*
 * Runs the in-game HUD: StartLayer connects joystick, buttons, boards, booster slots and challenge
 * button, and events drive it from then on. Joystick input goes to the gameplay driver, a region
 * reload refreshes the health bar and currency counters, and a challenge change in the profile
 * updates the challenge button. Buildings open boards through a router set here, and islands hand
 * over their boosters through a world service. Both registrations reach beyond the HUD, so flags
 * record them for OnDestroy. Joystick, settings, shop and challenge input all end the opening hand
 * hint through CheckIfFirstTouch.
 */
#include "game/screens/UI_InGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "game/boosters/UI_WatchAdsForBooster.h"
#include "game/characters/BaseHealthBar.h"
#include "game/characters/CharacterMovementController.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/DataShopController.h"
#include "game/services/AnalyticHelper.h"
#include "game/ui/UICanvasController.h"
#include "game/world/BuildingBoards.h"
#include "game/world/GameManager.h"
#include "game/world/RegionData.h"

namespace game {

namespace {

const UserProfileController* Profile() {
  const DataManager* root = DataManager::Instance();
  return root ? root->userProfile.Get() : nullptr;
}

// Without a data root or profile this answers false, which hides the challenge button.
bool IsActivatingChallenge() {
  const UserProfileController* profile = Profile();
  return profile && profile->IsActivatingChallenge();
}

}  // namespace

// ---------------------------------------------------------------- boards

BaseInGameBoard* UI_InGame::Board(BoardIndex index) const {
  const int i = static_cast<int>(index);
  // An index outside the list and an unfilled entry both give null: with 4 entries, index 4 fails
  // here, while index 2 may still hold an empty reference.
  if (i < 0 || i >= static_cast<int>(allInGameBoards.size())) return nullptr;
  return allInGameBoards[static_cast<size_t>(i)].Get();
}

BaseInGameBoard* UI_InGame::GetBoard(BoardIndex index) const { return Board(index); }

BaseInGameBoard* UI_InGame::OpenBoard(BoardIndex index) {
  BaseInGameBoard* board = Board(index);
  if (!board) {
    engine::Log::Error("UI_InGame: no board at index " + std::to_string(static_cast<int>(index)));
    return nullptr;
  }
  // There is no isShowing check, so opening a board that is already open runs its ShowLayer again
  // to refill it.
  board->ShowLayer();
  return board;
}

bool UI_InGame::IsBoardOpening(BoardIndex index) const {
  const BaseInGameBoard* board = Board(index);
  return board && board->isShowing;
}

bool UI_InGame::IsAnyBoardOpening() const {
  for (const auto& ref : allInGameBoards)
    if (const BaseInGameBoard* board = ref.Get(); board && board->isShowing) return true;
  return false;
}

void UI_InGame::CloseBoard(BoardIndex index) {
  BaseInGameBoard* board = Board(index);
  // A board that is not showing is left alone, so an override of Close never undoes a set-up that
  // ShowLayer did not make.
  if (board && board->isShowing) board->Close();
}

void UI_InGame::CloseAllBoard() {
  for (const auto& ref : allInGameBoards) {
    BaseInGameBoard* board = ref.Get();
    // Boards authored with canCloseByCloseAll off stay open here and need CloseBoard or their own
    // Close.
    if (board && board->isShowing && board->canCloseByCloseAll) board->Close();
  }
}

glm::vec2 UI_InGame::GetBoardPositionByIndex(int index) const {
  const BaseInGameBoard* board = Board(static_cast<BoardIndex>(index));
  // A missing board gives the origin, which a caller cannot tell from a board that really stands
  // there.
  if (!board) return glm::vec2(0.0f);
  const glm::vec3 p = board->transform()->position();
  return glm::vec2(p.x, p.y);
}

glm::vec3 UI_InGame::GetCurrencyBoardPosition() const {
  const CurrencyShowElement* first = arrayCurrencyShow.empty() ? nullptr : arrayCurrencyShow.front().Get();
  return first ? first->transform()->position() : glm::vec3(0.0f);
}

// ---------------------------------------------------------------- start

void UI_InGame::StartLayer() {
  AbsUICanvas::StartLayer();
  // The callbacks capture this reference instead of the bare pointer, so one that runs after the
  // HUD is gone finds null and does nothing.
  engine::Ref<UI_InGame> self = this;

  if (CharacterMovementController* stick = characterMovementController.Get()) {
    const engine::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    stick->Init(root ? root->eventCamera() : nullptr,
                root ? root->effectiveRenderMode() : engine::RenderMode::ScreenSpaceOverlay);
    stick->isInteractive = true;
    _joystickUp = stick->OnPointerUpEvent.Subscribe([self] {
      if (UI_InGame* hud = self.Get()) hud->OnPointerUpEvent();
    });
    _joystickValue = stick->JoystickValue.Subscribe([self](glm::vec2 direction) {
      if (UI_InGame* hud = self.Get()) hud->OnJoyStickEvent(direction);
    });
  }

  if (engine::Button* b = btnSetting.Get())
    _clickSetting = b->onClick.Subscribe([self] {
      if (UI_InGame* hud = self.Get()) hud->OnClickSetting();
    });
  if (engine::Button* b = btnGoToShop.Get())
    _clickShop = b->onClick.Subscribe([self] {
      if (UI_InGame* hud = self.Get()) hud->OnClickGoToShop();
    });

  // The driver must exist by now: without it the HUD never subscribes to input switches or region
  // reloads, and nothing here tries again later.
  if (GameManager* gm = GameManager::Instance()) {
    _activeInput = gm->DelegateActiveInput.Subscribe([self](bool isActive) {
      if (UI_InGame* hud = self.Get()) hud->SetStateInputActive(isActive);
    });
    _reloadRegion = gm->DelegateOnReloadRegion.Subscribe([self] {
      if (UI_InGame* hud = self.Get()) hud->OnReloadRegion();
    });
  }
  _baseChange = DataManager::RegisterDataAssetUpdate([self](USER_DATA_BASIC type) {
    if (UI_InGame* hud = self.Get()) hud->OnBaseChange(type);
  });

  for (const auto& board : allInGameBoards)
    if (BaseInGameBoard* b = board.Get()) b->StartLayer(this);

  if (BoosterButton* button = _boosterButton.Get()) button->Init();
  if (TweenHandTut* hand = _tweenHandTut.Get()) hand->OpenTutHandPanel();

  if (ButtonChallenge* challenge = btnChallengeNotify.Get()) {
    challenge->Init([self] {
      if (UI_InGame* hud = self.Get()) hud->OnClickChallenge();
    });
    // Set once by hand, because a challenge that was already running raises no change event. Dot
    // and button follow the same profile state.
    challenge->OnDoneChallenge(IsActivatingChallenge());
    challenge->SetActive(IsActivatingChallenge());
  }

  // Buildings open their boards through this HUD.
  BuildingBoards::SetRouter(
      [self](const BuildingBoardRequest& request) {
        // The request's board number is used as a BoardIndex. The board opens before it learns
        // what it was opened with, and false tells the caller that no board opened.
        UI_InGame* hud = self.Get();
        BaseInGameBoard* board = hud ? hud->OpenBoard(static_cast<BoardIndex>(request.board)) : nullptr;
        if (board) board->OnOpenedByBuilding(request);
        return board != nullptr;
      },
      [self] {
        if (UI_InGame* hud = self.Get()) hud->CloseAllBoard();
      });
  // Remembered so that OnDestroy clears the router just when this HUD has set it.
  _routesBuildingBoards = true;

  for (size_t i = 0; i < listAllBoosterOnIsland.size(); ++i) {
    if (UIBoosterItem* slot = listAllBoosterOnIsland[i].Get()) {
      // Each slot's callback keeps its own copy of the index, so slot 2 reports 2 however far the
      // loop has gone on.
      const int index = static_cast<int>(i);
      slot->Init([self, index] {
        if (UI_InGame* hud = self.Get()) hud->OnClickBoosterIndex(index);
      });
    }
  }
  // The islands hand their pick-ups to the HUD of their world.
  _isListView = world()->AddService<BoosterListView>(*this);
  // The flag is false when another view already holds the service; OnDestroy then leaves that
  // registration in place.
  if (!_isListView) engine::Log::Warning("UI_InGame: the world already has a booster list view");

  CheckStateButtonBooster();
}

// The booster button appears once both tutorials are done. This runs at the end of StartLayer and
// has to be called again after a tutorial finishes for the button to change.
void UI_InGame::CheckStateButtonBooster() {
  if (BoosterButton* button = _boosterButton.Get())
    button->SetActive(IsThisTutDone(kBoosterButtonTutA) && IsThisTutDone(kBoosterButtonTutB));
}

void UI_InGame::OnDestroy() {
  _joystickValue.Reset();
  _joystickUp.Reset();
  _activeInput.Reset();
  _reloadRegion.Reset();
  _baseChange.Reset();
  _clickSetting.Reset();
  _clickShop.Reset();
  // Replaces the router's two functions with empty ones, so buildings no longer reach for this
  // HUD.
  if (_routesBuildingBoards) BuildingBoards::SetRouter({}, {});
  if (_isListView) world()->RemoveService<BoosterListView>(*this);
  AbsUICanvas::OnDestroy();
}

// ---------------------------------------------------------------- the island's boosters

UIBoosterItem* UI_InGame::Slot(int index) const {
  if (index < 0 || index >= static_cast<int>(listAllBoosterOnIsland.size())) return nullptr;
  return listAllBoosterOnIsland[static_cast<size_t>(index)].Get();
}

// Refills the slots from the first one on each call. Null items use up no slot: with 3 slots and
// the list A, null, B, C, D, the slots show A, B and C, and D triggers the warning.
void UI_InGame::UpdateListBooster(const std::vector<BoosterItem*>& listBoosterNow) {
  for (const auto& ref : listAllBoosterOnIsland)
    if (UIBoosterItem* slot = ref.Get()) slot->SetActive(false);
  // An offer still open belongs to the previous list, so it closes before the slots change.
  CloseBoard(BoardIndex::WATCH_ADS_FOR_BOOSTER);
  size_t next = 0;
  for (BoosterItem* item : listBoosterNow) {
    if (!item) continue;
    if (next >= listAllBoosterOnIsland.size()) {
      engine::Log::Warning("UI_InGame: more boosters on the island than slots; " +
                           std::to_string(listAllBoosterOnIsland.size()) + " shown");
      break;
    }
    if (UIBoosterItem* slot = listAllBoosterOnIsland[next].Get()) slot->Show(*item);
    // Advances even when the slot reference is empty, so that item is not shown and the next item
    // takes the following slot.
    ++next;
  }
}

void UI_InGame::OnClickBoosterIndex(int index) {
  UIBoosterItem* slot = Slot(index);
  // A hidden slot or one whose pick-up is gone is ignored, so a late click neither changes
  // currentIndexBooster nor opens the board.
  if (!slot || !slot->gameObject()->activeSelf() || !slot->Offer().IsLiving()) return;
  currentIndexBooster = index;
  // The board keeps the slot's pick-up itself: it grants that one, or nothing once it is gone.
  if (auto* board = OpenBoard<UI_WatchAdsForBooster>(BoardIndex::WATCH_ADS_FOR_BOOSTER))
    board->ShowUpData(slot->Offer());
}

void UI_InGame::OnClickBoosterId(int id) {
  for (size_t i = 0; i < listAllBoosterOnIsland.size(); ++i) {
    const UIBoosterItem* slot = listAllBoosterOnIsland[i].Get();
    // Hidden slots are skipped whatever id they hold. If two visible slots share the id, the first
    // one is used, and the click then passes the same checks as a direct one.
    if (slot && slot->gameObject()->activeSelf() && slot->IdBooster == id) {
      OnClickBoosterIndex(static_cast<int>(i));
      return;
    }
  }
}

glm::vec2 UI_InGame::GetBoosterItemByIndex(int index) const {
  const UIBoosterItem* slot = Slot(index);
  if (!slot) return glm::vec2(0.0f);
  const glm::vec3 p = slot->transform()->position();
  return glm::vec2(p.x, p.y);
}

glm::vec2 UI_InGame::GetBoosterItemById(int idBooster) const {
  for (size_t i = 0; i < listAllBoosterOnIsland.size(); ++i) {
    const UIBoosterItem* slot = listAllBoosterOnIsland[i].Get();
    if (slot && slot->gameObject()->activeSelf() && slot->IdBooster == idBooster)
      return GetBoosterItemByIndex(static_cast<int>(i));
  }
  // An id that no visible slot carries falls back to the position of slot 0, even if that slot is
  // hidden, and to the origin when there is no slot 0.
  return GetBoosterItemByIndex(0);
}

// ---------------------------------------------------------------- handlers

void UI_InGame::OnJoyStickEvent(const glm::vec2& direction) {
  if (GameManager* gm = GameManager::Instance()) gm->MoveCharacterByDirection(direction);
  // Comes after the move, so the very first drag both walks the player and ends the hand hint.
  CheckIfFirstTouch();
}

void UI_InGame::OnPointerUpEvent() {
  if (GameManager* gm = GameManager::Instance()) gm->OnInputMoving();
}

void UI_InGame::SetStateInputActive(bool isActive) {
  CharacterMovementController* stick = characterMovementController.Get();
  if (!stick) return;
  stick->isInteractive = isActive;
  // Zeroed when switching on as well as off, so the player does not set off in a direction left
  // from before the pause in input.
  stick->_joystickValue = glm::vec2(0.0f);
}

void UI_InGame::OnReloadRegion() {
  if (GameManager* gm = GameManager::Instance()) gm->ApplyHealthBar(playHealthBar.Get());
  const DataManager* root = DataManager::Instance();
  const UserProfileController* profile = root ? root->userProfile.Get() : nullptr;
  const DataShopController* shop = root ? root->dataShop.Get() : nullptr;
  // The region comes from the profile's currentRegion looked up in the shop data; if either
  // service is missing the region is null and the count below becomes 0.
  const RegionData* region = profile && shop ? shop->GetRegion(profile->dataPlayer.currentRegion) : nullptr;
  if (!region) engine::Log::Warning("UI_InGame: no region table for the current region; counters hidden");
  const size_t count = region ? region->allCurrency.size() : 0;
  const CurrencyAvatarData* icons = _currencyAvatarData.Get();
  for (size_t i = 0; i < arrayCurrencyShow.size(); ++i) {
    CurrencyShowElement* counter = arrayCurrencyShow[i].Get();
    if (!counter) continue;
    // Counter i shows the region's currency i. With 4 counters and 2 currencies, counters 0 and 1
    // are filled and 2 and 3 hidden; currencies beyond the last counter are not shown.
    if (i < count) {
      const CURRENCY_TYPE type = region->allCurrency[i];
      counter->SetActive(true);
      counter->SetData(icons ? icons->GetAvatarById(static_cast<int>(type)) : std::string(), type);
    } else {
      counter->SetActive(false);
    }
  }
}

void UI_InGame::OnBaseChange(USER_DATA_BASIC baseData) {
  // Other profile fields do not affect the HUD here. The new state is read back from the profile,
  // since the event carries just the field's type.
  if (baseData != USER_DATA_BASIC::CURRENT_CHALLENGE_ID) return;
  if (ButtonChallenge* challenge = btnChallengeNotify.Get()) {
    challenge->OnDoneChallenge(IsActivatingChallenge());
    challenge->SetActive(IsActivatingChallenge());
  }
}

void UI_InGame::ShowLayerKey(UICanvasKey key) {
  UICanvasController* ui = UICanvasController::Instance();
  if (!ui) {
    engine::Log::Warning("UI_InGame: no layer manager to open " + ToString(key));
    return;
  }
  // A key without a template is logged by the manager and opens nothing.
  ui->ShowLayer(key);
}

void UI_InGame::OnClickSetting() {
  ShowLayerKey(UICanvasKey::SETTING);
  CheckIfFirstTouch();
}

void UI_InGame::OnClickGoToShop() {
  CheckIfFirstTouch();
  // Boards are closed before the shop layer opens, except those that opt out of closing together.
  CloseAllBoard();
  ShowLayerKey(UICanvasKey::SHOP);
}

void UI_InGame::OnClickChallenge() {
  CheckIfFirstTouch();
  ShowLayerKey(UICanvasKey::CHALLENGE);
}

void UI_InGame::CheckIfFirstTouch() {
  // Joystick values keep arriving, so the flag lets the first one through and stops the rest;
  // otherwise the event would be logged again on each of them.
  if (!isShowingTut) return;
  isShowingTut = false;
  if (TweenHandTut* hand = _tweenHandTut.Get()) hand->CloseTutPanel();
  AnalyticHelper::LogEvent(kFirstTouchEvent);
}

// ---------------------------------------------------------------- tutorials

std::string UI_InGame::TutDoneKey(int id) { return "KEY_IS_DONE_THIS_TUTORIAL_" + std::to_string(id); }

// The key's presence alone counts, whatever value is stored. For id 3 the key is
// KEY_IS_DONE_THIS_TUTORIAL_3, so changing the prefix would make finished tutorials count as not
// done.
bool UI_InGame::IsThisTutDone(int id) { return engine::KeyValueStore::Current().HasKey(TutDoneKey(id)); }

}  // namespace game
