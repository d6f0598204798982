#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../services/ServicesFixture.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/Instantiate.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTestDriver.h"
#include "engine/ui/UiWorld.h"
#include "game/characters/CharacterMovementController.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/DataShopController.h"
#include "game/screens/UI_InGame.h"
#include "game/services/AnalyticHelper.h"
#include "game/ui/UICanvasController.h"
#include "game/world/GameManager.h"
#include "game/world/RegionData.h"

namespace gametest {
namespace {

using Board = game::UI_InGame::BoardIndex;

// The gameplay scene's pieces the HUD talks to: the services (analytics), the root object with a
// loaded profile and the authored tables, the gameplay driver, and the layer manager with the
// game's layer templates. The HUD is the real INGAME template, opened as the driver opens it.
class InGameHudTest : public servicetest::ServicesTest {
 protected:
  InGameHudTest() {
    engine::Screen::SetSize(1080, 1920);
    MakeManagers();
    engine::GameObject* rootObject = world.CreateGameObject("DataManager");
    rootObject->SetActive(false);
    root = rootObject->AddComponent<game::DataManager>();
    rootObject->AddComponent<game::UserProfileController>();
    root->dataShop = engine::Assets::Load<game::DataShopController>("tables/DataShopController.json");
    rootObject->SetActive(true);

    gm = world.CreateGameObject("GameManager")->AddComponent<game::GameManager>();
    engine::GameObject* uiRoot = world.CreateGameObject("UIRoot");
    engine::Camera* camera = world.CreateGameObject("UICamera")->AddComponent<engine::Camera>();
    camera->farClipPlane = 3000.0f;
    controller = uiRoot->AddComponent<game::UICanvasController>();
    controller->uiCamera = camera;
    controller->data = engine::Assets::Load<game::DataUICanvas>("ui/layers/DataUICanvas.json");
    Frame();
    hud = dynamic_cast<game::UI_InGame*>(controller->ShowLayer(game::UICanvasKey::INGAME));
    Frame();
  }
  ~InGameHudTest() override { engine::Assets::Clear(); }

  std::string Path(const std::string& rest) const {
    return "UIRoot/" + hud->gameObject()->name() + "/Content/" + rest;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  int Count(const std::string& event) const {
    int n = 0;
    for (const std::string& e : Events()) n += e == event;
    return n;
  }

  engine::UiWorld ui{world};
  engine::LogCapture log;
  game::DataManager* root = nullptr;
  game::GameManager* gm = nullptr;
  game::UICanvasController* controller = nullptr;
  game::UI_InGame* hud = nullptr;
};

TEST_F(InGameHudTest, BoardsOpenAndCloseByIndexAndCloseAllLeavesTheWarning) {
  ASSERT_NE(hud, nullptr);
  ASSERT_EQ(hud->allInGameBoards.size(), static_cast<size_t>(game::UI_InGame::kBoardCount));
  for (int i = 0; i < game::UI_InGame::kBoardCount; ++i) {
    const auto index = static_cast<Board>(i);
    EXPECT_FALSE(hud->IsBoardOpening(index)) << i;
    EXPECT_EQ(hud->GetBoard(index)->baseBoardManager.Get(), hud) << "StartLayer reached board " << i;
    EXPECT_FALSE(hud->GetBoard(index)->gameObject()->activeSelf()) << i;
  }

  game::BaseInGameBoard* trader = hud->OpenBoard(Board::TRADER);
  ASSERT_EQ(trader, hud->GetBoard(Board::TRADER));
  EXPECT_TRUE(trader->gameObject()->activeInHierarchy());
  EXPECT_TRUE(hud->IsBoardOpening(Board::TRADER));
  hud->CloseBoard(Board::TRADER);
  EXPECT_FALSE(hud->IsBoardOpening(Board::TRADER));
  EXPECT_FALSE(trader->gameObject()->activeSelf());
  hud->CloseBoard(Board::TRADER);  // closing a closed board changes nothing

  hud->OpenBoard(Board::MAIN_UPGRADE);
  hud->OpenBoard(Board::WATCH_ADS_FOR_BOOSTER);
  hud->OpenBoard(Board::WARNING);
  // The skin-shop button closes every board that allows it before the shop (no template yet:
  // logged, nothing opened, no crash).
  EXPECT_TRUE(engine::ui::PressButton(world, Path("Shop")));
  EXPECT_FALSE(hud->IsBoardOpening(Board::MAIN_UPGRADE));
  EXPECT_FALSE(hud->IsBoardOpening(Board::WATCH_ADS_FOR_BOOSTER));
  EXPECT_TRUE(hud->IsBoardOpening(Board::WARNING)) << "the boss warning is not closed by CloseAllBoard";
  EXPECT_TRUE(log.Contains("Layer has no template, nothing opened: SHOP"));
  EXPECT_EQ(controller->GetCurrentLayer(game::UICanvasController::Position::Bottom), hud);

  // A position for the tutorial's highlight; an index past the list gives the origin.
  const glm::vec3 warning = hud->GetBoard(Board::WARNING)->transform()->position();
  EXPECT_EQ(hud->GetBoardPositionByIndex(5), glm::vec2(warning.x, warning.y));
  EXPECT_EQ(hud->GetBoardPositionByIndex(9), glm::vec2(0.0f));
  EXPECT_EQ(hud->OpenBoard(static_cast<Board>(9)), nullptr);
}

TEST_F(InGameHudTest, TheDriversInputSwitchZeroesTheJoystickAndIgnoresItUntilSwitchedOn) {
  game::CharacterMovementController* stick = hud->GetMovementController();
  ASSERT_NE(stick, nullptr);
  EXPECT_TRUE(stick->isInteractive);
  std::vector<glm::vec2> values;
  auto sub = stick->JoystickValue.Subscribe([&](glm::vec2 v) { values.push_back(v); });

  engine::PointerEventData press;
  press.position = glm::vec2(540, 600);
  stick->OnPointerDown(press);
  engine::PointerEventData drag;
  drag.position = glm::vec2(540 + 300, 600);
  stick->OnDrag(drag);
  ASSERT_NE(stick->_joystickValue, glm::vec2(0.0f)) << "held to the right";

  gm->DelegateActiveInput.Invoke(false);
  EXPECT_FALSE(stick->isInteractive);
  EXPECT_EQ(stick->_joystickValue, glm::vec2(0.0f)) << "the character stops at once";
  values.clear();
  drag.position = glm::vec2(540 - 300, 600);
  stick->OnDrag(drag);
  Frames(3);
  for (const glm::vec2& v : values) EXPECT_EQ(v, glm::vec2(0.0f)) << "no walking while switched off";
  EXPECT_EQ(stick->_joystickValue, glm::vec2(0.0f));

  gm->DelegateActiveInput.Invoke(true);
  EXPECT_TRUE(stick->isInteractive);
  EXPECT_EQ(stick->_joystickValue, glm::vec2(0.0f));
}

TEST_F(InGameHudTest, TheFirstTouchHidesTheHandAndIsLoggedOnce) {
  ASSERT_TRUE(Until([] { return game::AnalyticHelper::IsReady(); }));
  game::TweenHandTut* hand = hud->_tweenHandTut.Get();
  ASSERT_NE(hand, nullptr);
  EXPECT_TRUE(hand->transfHand->gameObject()->activeSelf());
  EXPECT_TRUE(hand->IsRunning());
  EXPECT_TRUE(hud->isShowingTut);

  hud->GetMovementController()->JoystickValue.Invoke(glm::vec2(0.5f, 0.0f));
  EXPECT_FALSE(hud->isShowingTut);
  EXPECT_FALSE(hand->transfHand->gameObject()->activeSelf());
  EXPECT_FALSE(hand->IsRunning());
  hud->GetMovementController()->JoystickValue.Invoke(glm::vec2(0.0f, 1.0f));
  EXPECT_TRUE(engine::ui::PressButton(world, Path("Settings")));  // SETTING has no template: logged
  EXPECT_TRUE(engine::ui::PressButton(world, Path("Challenge/Button")));
  Frames(2);
  EXPECT_EQ(Count(game::UI_InGame::kFirstTouchEvent), 1);
  EXPECT_TRUE(log.Contains("nothing opened: SETTING"));
  EXPECT_TRUE(log.Contains("nothing opened: CHALLENGE"));
}

TEST_F(InGameHudTest, CountersFollowTheCurrentRegionsCurrencies) {
  auto shop = std::make_shared<game::DataShopController>();
  auto region = std::make_shared<game::RegionData>();
  shop->allRegion.push_back(engine::AssetRef<game::RegionData>("test/Region", region));
  root->dataShop = engine::AssetRef<game::DataShopController>("test/Shop", shop);
  ASSERT_EQ(hud->arrayCurrencyShow.size(), 4u);

  struct Case {
    std::vector<game::CURRENCY_TYPE> currencies;
    std::vector<std::string> icons;
  };
  const Case cases[] = {
      {{game::CURRENCY_TYPE::BRICK, game::CURRENCY_TYPE::GOLD}, {"icon_brick", "icon_gold"}},
      {{game::CURRENCY_TYPE::COIN, game::CURRENCY_TYPE::BRICK, game::CURRENCY_TYPE::SILVER,
        game::CURRENCY_TYPE::GOLD},
       {"icon_coin", "icon_brick", "icon_silver", "icon_gold"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    region->allCurrency = c.currencies;
    gm->DelegateOnReloadRegion.Invoke();
    for (size_t i = 0; i < 4; ++i) {
      game::CurrencyShowElement* counter = hud->arrayCurrencyShow[i].Get();
      const bool shown = i < c.currencies.size();
      EXPECT_EQ(counter->gameObject()->activeSelf(), shown)
          << c.currencies.size() << " currencies, counter " << i;
      if (!shown) continue;
      EXPECT_EQ(counter->_type, c.currencies[i]);
      EXPECT_EQ(counter->imgAvatar->sprite, c.icons[i]);
    }
  }
}

TEST_F(InGameHudTest, TheChallengeDotFollowsTheRunningChallenge) {
  game::ButtonChallenge* challenge = hud->btnChallengeNotify.Get();
  ASSERT_NE(challenge, nullptr);
  EXPECT_FALSE(challenge->IsNotifyShown()) << "a new profile runs no challenge";
  game::UserProfileController* profile = root->userProfile.Get();
  profile->dataPlayer.currentIdChallenge = 2;
  root->eventManager.UpdateData(game::USER_DATA_BASIC::DIAMOND);
  EXPECT_FALSE(challenge->IsNotifyShown()) << "other fields are ignored";
  root->eventManager.UpdateData(game::USER_DATA_BASIC::CURRENT_CHALLENGE_ID);
  EXPECT_TRUE(challenge->IsNotifyShown());
  EXPECT_TRUE(engine::ui::PressButton(world, Path("Challenge/Button")));
  EXPECT_FALSE(challenge->IsNotifyShown()) << "a click hides the dot";
}

}  // namespace
}  // namespace gametest
