#include "game/screens/UI_InGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "game/characters/BaseHealthBar.h"
#include "game/characters/CharacterMovementController.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/DataShopController.h"
#include "game/services/AnalyticHelper.h"
#include "game/ui/UICanvasController.h"
#include "game/world/GameManager.h"
#include "game/world/RegionData.h"

namespace game {

namespace {

const UserProfileController* Profile() {
  const DataManager* root = DataManager::Instance();
  return root ? root->userProfile.Get() : nullptr;
}

bool IsActivatingChallenge() {
  const UserProfileController* profile = Profile();
  return profile && profile->IsActivatingChallenge();
}

}  // namespace

// ---------------------------------------------------------------- boards

BaseInGameBoard* UI_InGame::Board(BoardIndex index) const {
  const int i = static_cast<int>(index);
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
  board->ShowLayer();
  return board;
}

bool UI_InGame::IsBoardOpening(BoardIndex index) const {
  const BaseInGameBoard* board = Board(index);
  return board && board->isShowing;
}

void UI_InGame::CloseBoard(BoardIndex index) {
  BaseInGameBoard* board = Board(index);
  if (board && board->isShowing) board->Close();
}

void UI_InGame::CloseAllBoard() {
  for (const auto& ref : allInGameBoards) {
    BaseInGameBoard* board = ref.Get();
    if (board && board->isShowing && board->canCloseByCloseAll) board->Close();
  }
}

glm::vec2 UI_InGame::GetBoardPositionByIndex(int index) const {
  const BaseInGameBoard* board = Board(static_cast<BoardIndex>(index));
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

  if (TweenHandTut* hand = _tweenHandTut.Get()) hand->OpenTutHandPanel();

  if (ButtonChallenge* challenge = btnChallengeNotify.Get()) {
    challenge->Init([self] {
      if (UI_InGame* hud = self.Get()) hud->OnClickChallenge();
    });
    challenge->OnDoneChallenge(IsActivatingChallenge());
  }
}

void UI_InGame::OnDestroy() {
  _joystickValue.Reset();
  _joystickUp.Reset();
  _activeInput.Reset();
  _reloadRegion.Reset();
  _baseChange.Reset();
  _clickSetting.Reset();
  _clickShop.Reset();
  AbsUICanvas::OnDestroy();
}

// ---------------------------------------------------------------- handlers

void UI_InGame::OnJoyStickEvent(const glm::vec2& direction) {
  if (GameManager* gm = GameManager::Instance()) gm->MoveCharacterByDirection(direction);
  CheckIfFirstTouch();
}

void UI_InGame::OnPointerUpEvent() {
  if (GameManager* gm = GameManager::Instance()) gm->OnInputMoving();
}

void UI_InGame::SetStateInputActive(bool isActive) {
  CharacterMovementController* stick = characterMovementController.Get();
  if (!stick) return;
  stick->isInteractive = isActive;
  stick->_joystickValue = glm::vec2(0.0f);
}

void UI_InGame::OnReloadRegion() {
  if (GameManager* gm = GameManager::Instance()) gm->ApplyHealthBar(playHealthBar.Get());
  const DataManager* root = DataManager::Instance();
  const UserProfileController* profile = root ? root->userProfile.Get() : nullptr;
  const DataShopController* shop = root ? root->dataShop.Get() : nullptr;
  const RegionData* region = profile && shop ? shop->GetRegion(profile->dataPlayer.currentRegion) : nullptr;
  if (!region) engine::Log::Warning("UI_InGame: no region table for the current region; counters hidden");
  const size_t count = region ? region->allCurrency.size() : 0;
  const CurrencyAvatarData* icons = _currencyAvatarData.Get();
  for (size_t i = 0; i < arrayCurrencyShow.size(); ++i) {
    CurrencyShowElement* counter = arrayCurrencyShow[i].Get();
    if (!counter) continue;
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
  if (baseData != USER_DATA_BASIC::CURRENT_CHALLENGE_ID) return;
  if (ButtonChallenge* challenge = btnChallengeNotify.Get())
    challenge->OnDoneChallenge(IsActivatingChallenge());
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
  CloseAllBoard();
  ShowLayerKey(UICanvasKey::SHOP);
}

void UI_InGame::OnClickChallenge() {
  CheckIfFirstTouch();
  ShowLayerKey(UICanvasKey::CHALLENGE);
}

void UI_InGame::CheckIfFirstTouch() {
  if (!isShowingTut) return;
  isShowingTut = false;
  if (TweenHandTut* hand = _tweenHandTut.Get()) hand->CloseTutPanel();
  AnalyticHelper::LogEvent(kFirstTouchEvent);
}

// ---------------------------------------------------------------- tutorials

std::string UI_InGame::TutDoneKey(int id) { return "KEY_IS_DONE_THIS_TUTORIAL_" + std::to_string(id); }

bool UI_InGame::IsThisTutDone(int id) { return engine::KeyValueStore::Current().HasKey(TutDoneKey(id)); }

}  // namespace game
