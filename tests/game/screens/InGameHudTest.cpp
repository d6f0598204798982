/*
 * Runs the real HUD against simulated presses, driver events, profile changes and island pick-ups,
 * and checks what ends up on screen. The fixture opens the HUD before a test body starts, then
 * adds a small island that pushes its pick-up list to the HUD through the booster list view
 * service. From there a tap on a slot opens the watch-an-ad board, the board's result goes back to
 * the island as a used id, and the island's next refresh rearranges the slots. Tests that need
 * time to pass, such as for a closing layer, advance the world frame by frame.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HudSceneFixture.h"
#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/Instantiate.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTestDriver.h"
#include "engine/ui/UiWorld.h"
#include "game/boosters/BoosterIsland.h"
#include "game/boosters/BoosterItem.h"
#include "game/boosters/BoosterManager.h"
#include "game/boosters/UI_WatchAdsForBooster.h"
#include "game/characters/CharacterMovementController.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/DataShopController.h"
#include "game/screens/UI_InGame.h"
#include "game/screens/boards/UI_SurvivorHut.h"
#include "game/screens/boards/UI_Trader.h"
#include "game/services/AnalyticHelper.h"
#include "game/ui/UICanvasController.h"
#include "game/world/BuildingBoards.h"
#include "game/world/GameManager.h"
#include "game/world/RegionData.h"

namespace gametest {
namespace {

using Board = game::UI_InGame::BoardIndex;

// An island as the HUD sees it: it hands its lying pick-ups to the world's booster list view (the
// HUD) whenever they change and records the uses it is told of.
class ListIsland : public engine::Behaviour, public game::BoosterIsland {
 public:
  ENGINE_COMPONENT(ListIsland, engine::Behaviour)
  engine::Component* IslandComponent() override { return this; }
  // Reached when a pick-up leaves the map, for instance through OnHideOnMap(). The object is
  // switched off but not destroyed here, and an item that is not in the list leaves the list as it
  // was.
  void OnBoosterHide(game::BoosterItem* item) override {
    std::erase(lying, item);
    item->gameObject()->SetActive(false);
    // Must follow the erase: the view is handed the list as it stands, so refreshing earlier would
    // keep a slot for the pick-up that just went.
    UpdateBoosterUI();
  }
  void SuccessUserBooster(int id) override { used.push_back(id); }
  void UpdateBoosterUI() override {
    // The view is looked up on each refresh, and with none registered the refresh is skipped, so
    // the island does not depend on a HUD being there.
    if (auto* view = world()->Service<game::BoosterListView>()) view->UpdateListBooster(lying);
  }
  // Puts a pick-up with the given id on the island and refreshes the slots at once. The returned
  // pointer lets a test expire that pick-up later.
  game::BoosterItem* Drop(int id) {
    engine::GameObject* go = engine::Instantiate("prefabs/fx/BoosterItem.json");
    go->SetActive(true);
    auto* item = go->GetComponent<game::BoosterItem>();
    // Activating the object may already have initialised the item, so Init() runs only if that has
    // not happened.
    if (!item->isInit) item->Init();
    // The item reports its hiding to this island; without the link an expired pick-up would stay
    // in the list.
    item->SetIsland(this);
    item->SetId(id);
    item->ShowOn();
    lying.push_back(item);
    UpdateBoosterUI();
    return item;
  }

  // Kept in drop order, which is also slot order: after Drop(3) and Drop(5), slot 0 shows 3 and
  // slot 1 shows 5.
  std::vector<game::BoosterItem*> lying;
  // One entry per reported use, so a booster granted twice would show up as a repeated id.
  std::vector<int> used;
};

// The HUD is the real INGAME template, opened by the driver (HudSceneTest), with an island.
class InGameHudTest : public HudSceneTest {
 protected:
  // The HUD is opened before the island exists, so the island's first refresh already has a view
  // to reach.
  InGameHudTest() {
    engine::TypeRegistry::Register<ListIsland>();
    OpenHud();
    island = world.CreateGameObject("Island")->AddComponent<ListIsland>();
  }

  // Uses the HUD object's name at run time, so the path holds whatever name the opened layer
  // carries. Needs hud to be non-null.
  std::string Path(const std::string& rest) const {
    return "UIRoot/" + hud->gameObject()->name() + "/Content/" + rest;
  }
  // Adds each comparison as 0 or 1, which gives 0 for an event that was never sent.
  int Count(const std::string& event) const {
    int n = 0;
    for (const std::string& e : Events()) n += e == event;
    return n;
  }

  ListIsland* island = nullptr;

  // Hidden slots are skipped without a gap, so the result gives the order of the visible ids but
  // not their slot numbers.
  std::vector<int> ShownSlotIds() const {
    std::vector<int> ids;
    for (const auto& slot : hud->listAllBoosterOnIsland)
      if (slot->gameObject()->activeSelf()) ids.push_back(slot->IdBooster);
    return ids;
  }
};

TEST_F(InGameHudTest, BoardsOpenAndCloseByIndexAndCloseAllLeavesTheWarning) {
  ASSERT_NE(hud, nullptr);
  ASSERT_EQ(hud->allInGameBoards.size(), static_cast<size_t>(game::UI_InGame::kBoardCount));
  for (int i = 0; i < game::UI_InGame::kBoardCount; ++i) {
    const auto index = static_cast<Board>(i);
    EXPECT_FALSE(hud->IsBoardOpening(index)) << i;
    // The back pointer has to be set on boards that were never opened, not just on the one in use.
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

  // (Not the home base board: it covers the HUD, and a touch beside its panel closes it.)
  hud->OpenBoard(Board::UPGRADE_SHOP);
  hud->OpenBoard(Board::WATCH_ADS_FOR_BOOSTER);
  hud->OpenBoard(Board::WARNING);
  // The skin-shop button closes every board that allows it before the shop opens.
  EXPECT_TRUE(engine::ui::PressButton(world, Path("Shop")));
  EXPECT_FALSE(hud->IsBoardOpening(Board::UPGRADE_SHOP));
  EXPECT_FALSE(hud->IsBoardOpening(Board::WATCH_ADS_FOR_BOOSTER));
  EXPECT_TRUE(hud->IsBoardOpening(Board::WARNING)) << "the boss warning is not closed by CloseAllBoard";
  // The shop takes over the Bottom position that the HUD held, which is why the HUD must be back
  // there once the shop has closed.
  game::AbsUICanvas* shop = controller->GetCurrentLayer(game::UICanvasController::Position::Bottom);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->layerKey, game::UICanvasKey::SHOP);
  shop->Close();
  // Gives the closing layer 30 frames to finish before the Bottom position is read again.
  Frames(30);
  EXPECT_EQ(controller->GetCurrentLayer(game::UICanvasController::Position::Bottom), hud);

  // Buildings reach their boards through the HUD; leaving one, or dying, closes them.
  game::BuildingBoards::OpenTrader(game::CURRENCY_TYPE::BRICK, game::CURRENCY_TYPE::SILVER);
  EXPECT_TRUE(hud->IsBoardOpening(Board::TRADER));
  // GetBoard() returns the base type, so the cast also proves that the right kind of board sits at
  // this index; a wrong one gives null.
  auto* shownTrader = dynamic_cast<game::UI_Trader*>(hud->GetBoard(Board::TRADER));
  ASSERT_NE(shownTrader, nullptr) << "slot 2 holds the trader board";
  EXPECT_EQ(shownTrader->typeFrom, game::CURRENCY_TYPE::BRICK) << "the board gets the building's request";
  EXPECT_EQ(shownTrader->typeTo, game::CURRENCY_TYPE::SILVER);
  game::BuildingBoards::CloseAll();
  EXPECT_FALSE(hud->IsBoardOpening(Board::TRADER));
  game::BuildingBoards::OpenShelterUpgrade(1);
  EXPECT_TRUE(hud->IsBoardOpening(Board::SHELTER_UPGRADE));
  auto* hut = dynamic_cast<game::UI_SurvivorHut*>(hud->GetBoard(Board::SHELTER_UPGRADE));
  ASSERT_NE(hut, nullptr) << "slot 1 holds the shelter board";
  EXPECT_EQ(hut->id, 1);
  gm->OnPlayerDie();
  EXPECT_FALSE(hud->IsBoardOpening(Board::SHELTER_UPGRADE));
  // The warning has been open since before the shop press, so it has now outlasted that press,
  // CloseAll() and the player's death.
  EXPECT_TRUE(hud->IsBoardOpening(Board::WARNING));
  EXPECT_FALSE(log.Contains("Board has no template"));

  // A position for the tutorial's highlight; an index past the list gives the origin.
  const glm::vec3 warning = hud->GetBoard(Board::WARNING)->transform()->position();
  EXPECT_EQ(hud->GetBoardPositionByIndex(5), glm::vec2(warning.x, warning.y));
  EXPECT_EQ(hud->GetBoardPositionByIndex(9), glm::vec2(0.0f));
  // An index past the list must yield null instead of a read beyond its end.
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
  // The press sets the point the drag is measured from: moving from x 540 to 840 at the same
  // height is a pure push to the right.
  stick->OnPointerDown(press);
  engine::PointerEventData drag;
  drag.position = glm::vec2(540 + 300, 600);
  stick->OnDrag(drag);
  // Guards the checks below: if the stick were still at zero here, finding zero after the
  // switch-off would prove nothing.
  ASSERT_NE(stick->_joystickValue, glm::vec2(0.0f)) << "held to the right";

  gm->DelegateActiveInput.Invoke(false);
  EXPECT_FALSE(stick->isInteractive);
  EXPECT_EQ(stick->_joystickValue, glm::vec2(0.0f)) << "the character stops at once";
  // Drops the values sent by the drag to the right and by the switch itself, so the loop below
  // sees just what comes after it. No value at all also passes.
  values.clear();
  drag.position = glm::vec2(540 - 300, 600);
  stick->OnDrag(drag);
  Frames(3);
  for (const glm::vec2& v : values) EXPECT_EQ(v, glm::vec2(0.0f)) << "no walking while switched off";
  EXPECT_EQ(stick->_joystickValue, glm::vec2(0.0f));

  gm->DelegateActiveInput.Invoke(true);
  EXPECT_TRUE(stick->isInteractive);
  // The drag made while switched off must not be remembered and applied now; the character waits
  // for new input.
  EXPECT_EQ(stick->_joystickValue, glm::vec2(0.0f));
}

TEST_F(InGameHudTest, TheFirstTouchHidesTheHandAndIsLoggedOnce) {
  // The event is counted at the end, so analytics has to be ready before the first touch happens.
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
  EXPECT_TRUE(engine::ui::PressButton(world, Path("Settings")));
  game::AbsUICanvas* settings = controller->GetLayer(game::UICanvasKey::SETTING);
  ASSERT_NE(settings, nullptr);
  settings->Close();
  // Lets the settings layer finish closing before the next button is pressed.
  Frames(30);
  root->userProfile->UpdateBaseItem(game::USER_DATA_BASIC::CURRENT_CHALLENGE_ID, 1);  // the button shows
  EXPECT_TRUE(engine::ui::PressButton(world, Path("Challenge/Button")));
  Frames(2);
  // Two stick moves and two button presses came before this, and together they may log a single
  // event.
  EXPECT_EQ(Count(game::UI_InGame::kFirstTouchEvent), 1);
  EXPECT_TRUE(controller->IsCurrentLayer(game::UICanvasKey::CHALLENGE));
}

TEST_F(InGameHudTest, CountersFollowTheCurrentRegionsCurrencies) {
  // Replaces the authored shop table with one holding a single region. The region pointer is kept,
  // so each case can change the currencies in place.
  auto shop = std::make_shared<game::DataShopController>();
  auto region = std::make_shared<game::RegionData>();
  shop->allRegion.push_back(engine::AssetRef<game::RegionData>("test/Region", region));
  root->dataShop = engine::AssetRef<game::DataShopController>("test/Shop", shop);
  ASSERT_EQ(hud->arrayCurrencyShow.size(), 4u);

  struct Case {
    std::vector<game::CURRENCY_TYPE> currencies;
    std::vector<std::string> icons;
  };
  // The order matters: four currencies followed by none checks that counters shown by an earlier
  // case are hidden again.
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
      // With two currencies, counters 0 and 1 show while 2 and 3 stay hidden.
      const bool shown = i < c.currencies.size();
      EXPECT_EQ(counter->gameObject()->activeSelf(), shown)
          << c.currencies.size() << " currencies, counter " << i;
      // A hidden counter has no matching entry, so reading currencies[i] for it would run past the
      // end.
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
  EXPECT_FALSE(challenge->gameObject()->activeSelf()) << "nor shows the button";
  game::UserProfileController* profile = root->userProfile.Get();
  // Written straight into the data, which tells no listener; the two UpdateData() calls then show
  // which field's event the button reacts to.
  profile->dataPlayer.currentIdChallenge = 2;
  root->eventManager.UpdateData(game::USER_DATA_BASIC::DIAMOND);
  EXPECT_FALSE(challenge->IsNotifyShown()) << "other fields are ignored";
  root->eventManager.UpdateData(game::USER_DATA_BASIC::CURRENT_CHALLENGE_ID);
  EXPECT_TRUE(challenge->IsNotifyShown());
  EXPECT_TRUE(challenge->gameObject()->activeSelf());
  EXPECT_TRUE(engine::ui::PressButton(world, Path("Challenge/Button")));
  EXPECT_FALSE(challenge->IsNotifyShown()) << "a click hides the dot";
  // Unlike the direct write above, this both stores the value and notifies, so the button reacts
  // without a separate UpdateData().
  profile->UpdateBaseItem(game::USER_DATA_BASIC::CURRENT_CHALLENGE_ID, 0);
  EXPECT_FALSE(challenge->gameObject()->activeSelf()) << "the chain is over";
}

TEST_F(InGameHudTest, SlotsFollowTheIslandsPickUpsAndShowWhatFits) {
  ASSERT_EQ(hud->listAllBoosterOnIsland.size(), 3u);
  EXPECT_TRUE(ShownSlotIds().empty()) << "no pick-up, no slot";
  island->Drop(3);
  island->Drop(5);
  EXPECT_EQ(ShownSlotIds(), (std::vector<int>{3, 5}));
  EXPECT_EQ(hud->listAllBoosterOnIsland[1]->imgBooster->sprite, "booster_super_weapon");
  EXPECT_TRUE(hud->listAllBoosterOnIsland[1]->imgBooster->enabled());

  // More pick-ups than slots: the first three show, nothing reads past the slots.
  island->Drop(2);
  island->Drop(4);
  island->Drop(6);  // an id without a look: no icon
  // Five pick-ups lie there as 3, 5, 2, 4, 6, and the three slots take them from the front.
  EXPECT_EQ(ShownSlotIds(), (std::vector<int>{3, 5, 2}));
  EXPECT_TRUE(log.Contains("more boosters on the island than slots"));

  // A refresh closes an open watch-an-ad board.
  hud->OnClickBoosterIndex(0);
  ASSERT_TRUE(hud->IsBoardOpening(Board::WATCH_ADS_FOR_BOOSTER));
  island->lying.front()->OnHideOnMap();  // the 3 expires
  EXPECT_FALSE(hud->IsBoardOpening(Board::WATCH_ADS_FOR_BOOSTER));
  // Removing the 3 moves the rest up one place, so the 4, which had no slot before, now gets the
  // last one.
  EXPECT_EQ(ShownSlotIds(), (std::vector<int>{5, 2, 4}));
  island->lying.clear();
  // Clearing the list directly bypasses OnBoosterHide(), so the refresh has to be asked for by
  // hand.
  island->UpdateBoosterUI();
  EXPECT_TRUE(ShownSlotIds().empty());
}

TEST_F(InGameHudTest, TheBoardGrantsThePickUpItWasOpenedForOrNothingOnceItIsGone) {
  auto* board = dynamic_cast<game::UI_WatchAdsForBooster*>(hud->GetBoard(Board::WATCH_ADS_FOR_BOOSTER));
  ASSERT_NE(board, nullptr);
  // Dropped first so that it takes slot 0; its expiry then shifts the speed pick-up from slot 1 to
  // slot 0, and a grant by remembered index would miss.
  game::BoosterItem* loot = island->Drop(2);
  island->Drop(3);
  // A tap on the speed slot, through the real routing, offers the speed booster.
  ASSERT_TRUE(engine::ui::PressButton(world, Path("IslandBoosters/Booster (1)/Button")));
  EXPECT_EQ(hud->currentIndexBooster, 1);
  EXPECT_TRUE(hud->IsBoardOpening(Board::WATCH_ADS_FOR_BOOSTER));
  EXPECT_EQ(board->txtTittle->text, "SPEED RUN");
  EXPECT_EQ(board->txtActiveTime->text, "  ACTIVATE \n<size=55%>60sec");
  // While the ad plays the loot pick-up expires (the refresh closes the board): slot 1 now shows
  // nothing, slot 0 the speed pick-up. The ad's end grants the speed booster all the same.
  loot->OnHideOnMap();
  ASSERT_EQ(ShownSlotIds(), (std::vector<int>{3}));
  // Called directly in place of a real ad, and on a board that is already closed: the grant must
  // not depend on the board still being open.
  board->OnWatchAdsDone(true);
  EXPECT_EQ(island->used, (std::vector<int>{3}));
  EXPECT_TRUE(boosters->IsThisBoosterActivating(3));
  EXPECT_FALSE(boosters->IsThisBoosterActivating(2));
  // Nothing in the test removed the 3, so the grant itself must have taken the pick-up off the
  // island.
  EXPECT_TRUE(island->lying.empty());

  // The pick-up is gone by the time the ad ends: nothing is granted.
  game::BoosterItem* weapon = island->Drop(5);
  hud->OnClickBoosterId(5);
  EXPECT_TRUE(hud->IsBoardOpening(Board::WATCH_ADS_FOR_BOOSTER));
  weapon->OnHideOnMap();
  EXPECT_FALSE(hud->IsBoardOpening(Board::WATCH_ADS_FOR_BOOSTER));
  board->OnWatchAdsDone(true);
  // The single entry is the earlier speed grant; the finished ad added nothing for the expired
  // weapon.
  EXPECT_EQ(island->used, (std::vector<int>{3}));
  EXPECT_FALSE(boosters->IsThisBoosterActivating(5));

  // An id no slot shows does nothing; its position falls back to slot 0.
  island->Drop(4);
  hud->OnClickBoosterId(2);
  EXPECT_FALSE(hud->IsBoardOpening(Board::WATCH_ADS_FOR_BOOSTER));
  // Both lookups must return the same slot, so a caller asking for a position still gets one for
  // an id that is not shown.
  EXPECT_EQ(hud->GetBoosterItemById(2), hud->GetBoosterItemByIndex(0));
  hud->OnClickBoosterIndex(7);  // past the slots
  EXPECT_FALSE(hud->IsBoardOpening(Board::WATCH_ADS_FOR_BOOSTER));
}

TEST_F(InGameHudTest, TheBoosterButtonWaitsForBothTutorials) {
  game::BoosterButton* button = hud->_boosterButton.Get();
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->gameObject()->activeSelf());
  store.SetInt(game::UI_InGame::TutDoneKey(3), 1);
  // The HUD is asked to check the stored flags again after each write; one finished tutorial is
  // not enough, it takes both.
  hud->CheckStateButtonBooster();
  EXPECT_FALSE(button->gameObject()->activeSelf()) << "tutorial 4 is not done";
  store.SetInt(game::UI_InGame::TutDoneKey(4), 1);
  hud->CheckStateButtonBooster();
  EXPECT_TRUE(button->gameObject()->activeSelf());
  // Pins the stored key's exact text: a changed format would no longer find flags saved under the
  // old one.
  EXPECT_EQ(game::UI_InGame::TutDoneKey(3), "KEY_IS_DONE_THIS_TUTORIAL_3");
}

}  // namespace
}  // namespace gametest
