#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Button.h"
#include "game/boosters/BoosterButton.h"
#include "game/boosters/BoosterItem.h"
#include "game/boosters/UIBoosterItem.h"
#include "game/characters/BaseHealthBar.h"
#include "game/characters/CharacterMovementController.h"
#include "game/foundation/CurrencyAvatarData.h"
#include "game/foundation/UserDataBasic.h"
#include "game/screens/BaseInGameBoard.h"
#include "game/screens/ButtonChallenge.h"
#include "game/screens/TweenHandTut.h"
#include "game/ui/AbsUICanvas.h"
#include "game/ui/widgets/CurrencyShowElement.h"
#include "game/world/BoosterListView.h"

namespace game {

// The heads-up display of the gameplay scene (layer key INGAME): the movement joystick, one
// counter per currency of the current region, the player's hearts, the settings, skin-shop and
// challenge buttons, the hand that invites the first touch, and the in-HUD boards. The gameplay
// driver shows it once a region has loaded; the game never closes it.
//
// Boards are child panels (BaseInGameBoard) opened by BoardIndex; allInGameBoards is authored in
// BoardIndex order. A slot whose feature is not built yet holds a plain BaseInGameBoard.
class UI_InGame : public AbsUICanvas, public BoosterListView {
 public:
  ENGINE_COMPONENT(UI_InGame, AbsUICanvas)
  static void Reflect(engine::TypeBuilder<UI_InGame>& t) {
    t.Field("characterMovementController", &UI_InGame::characterMovementController)
        .Field("arrayCurrencyShow", &UI_InGame::arrayCurrencyShow)
        .Field("allInGameBoards", &UI_InGame::allInGameBoards)
        .Field("_currencyAvatarData", &UI_InGame::_currencyAvatarData)
        .Field("playHealthBar", &UI_InGame::playHealthBar)
        .Field("btnSetting", &UI_InGame::btnSetting)
        .Field("btnGoToShop", &UI_InGame::btnGoToShop)
        .Field("_tweenHandTut", &UI_InGame::_tweenHandTut)
        .Field("_boosterButton", &UI_InGame::_boosterButton)
        .Field("btnChallengeNotify", &UI_InGame::btnChallengeNotify)
        .Field("listAllBoosterOnIsland", &UI_InGame::listAllBoosterOnIsland);
  }

  enum class BoardIndex : std::int32_t {
    MAIN_UPGRADE = 0,
    SHELTER_UPGRADE = 1,
    TRADER = 2,
    UPGRADE_SHOP = 3,
    WATCH_ADS_FOR_BOOSTER = 4,
    WARNING = 5,
  };
  static constexpr int kBoardCount = 6;

  // The analytics event of the first touch.
  static constexpr const char* kFirstTouchEvent = "first_touch";
  // The tutorials that must both be done before the fixed booster button shows.
  static constexpr int kBoosterButtonTutA = 3;
  static constexpr int kBoosterButtonTutB = 4;

  // ---- authored
  engine::Ref<CharacterMovementController> characterMovementController;
  std::vector<engine::Ref<CurrencyShowElement>> arrayCurrencyShow;  // left to right
  std::vector<engine::Ref<BaseInGameBoard>> allInGameBoards;        // in BoardIndex order
  engine::AssetRef<CurrencyAvatarData> _currencyAvatarData;
  engine::Ref<BaseHealthBar> playHealthBar;
  engine::Ref<engine::Button> btnSetting;
  engine::Ref<engine::Button> btnGoToShop;
  engine::Ref<TweenHandTut> _tweenHandTut;
  engine::Ref<BoosterButton> _boosterButton;
  engine::Ref<ButtonChallenge> btnChallengeNotify;
  // One slot per booster lying on the current island.
  std::vector<engine::Ref<UIBoosterItem>> listAllBoosterOnIsland;
  // ---- state
  int currentIndexBooster = 0;
  bool isShowingTut = true;

  CharacterMovementController* GetMovementController() const { return characterMovementController.Get(); }
  // The world position of the first currency counter ((0, 0, 0) without one).
  glm::vec3 GetCurrencyBoardPosition() const;

  // ---- boards (a BoardIndex outside the list is logged and ignored: null / false)
  BaseInGameBoard* OpenBoard(BoardIndex index);
  template <class T>
  T* OpenBoard(BoardIndex index) {
    return dynamic_cast<T*>(OpenBoard(index));
  }
  bool IsBoardOpening(BoardIndex index) const;
  // Whether any board of the list is open.
  bool IsAnyBoardOpening() const;
  void CloseBoard(BoardIndex index);
  // Close() on every open board that allows it, in list order.
  void CloseAllBoard();
  // x and y of the board's world position ((0, 0) for an index outside the list).
  glm::vec2 GetBoardPositionByIndex(int index) const;
  BaseInGameBoard* GetBoard(BoardIndex index) const;

  // ---- the island's boosters
  // Rebuilds the slots from the pick-ups lying on the current island (closing an open watch-an-ad
  // board): slot i shows pick-up i; pick-ups past the last slot are not shown. The islands reach
  // it as their world's BoosterListView service.
  void UpdateListBooster(const std::vector<BoosterItem*>& listBoosterNow) override;
  // Opens the watch-an-ad board for the pick-up slot `index` shows (nothing for a hidden slot or
  // an index past the slots). The board grants that very pick-up, however the list changes
  // while it is open.
  void OnClickBoosterIndex(int index);
  // OnClickBoosterIndex for the first shown slot with that booster id; nothing if none.
  void OnClickBoosterId(int id);
  // x, y of the first shown slot with that id, else of slot 0 ((0, 0) without slots).
  glm::vec2 GetBoosterItemById(int idBooster) const;
  glm::vec2 GetBoosterItemByIndex(int index) const;
  // The fixed booster button shows only once tutorials 3 and 4 are both done.
  void CheckStateButtonBooster();

  // ---- handlers (public: the tutorial and tests drive them like the buttons do)
  void OnJoyStickEvent(const glm::vec2& direction);
  void OnPointerUpEvent();
  void SetStateInputActive(bool isActive);
  void OnReloadRegion();
  void OnBaseChange(USER_DATA_BASIC baseData);
  void OnClickSetting();
  void OnClickGoToShop();
  void OnClickChallenge();
  void CheckIfFirstTouch();

  // ---- layer life cycle
  void StartLayer() override;
  void OnDestroy() override;

  // Whether the tutorial with that id is done (its done-key is in the key-value store).
  static bool IsThisTutDone(int id);
  static std::string TutDoneKey(int id);

 private:
  BaseInGameBoard* Board(BoardIndex index) const;
  void ShowLayerKey(UICanvasKey key);

  UIBoosterItem* Slot(int index) const;

  bool _routesBuildingBoards = false;
  bool _isListView = false;
  engine::EventSubscription _joystickValue;
  engine::EventSubscription _joystickUp;
  engine::EventSubscription _activeInput;
  engine::EventSubscription _reloadRegion;
  engine::EventSubscription _baseChange;
  engine::EventSubscription _clickSetting;
  engine::EventSubscription _clickShop;
};

// A second, empty game layer.
class UI_GamePlay : public AbsUICanvas {
 public:
  ENGINE_COMPONENT(UI_GamePlay, AbsUICanvas)
};

}  // namespace game
