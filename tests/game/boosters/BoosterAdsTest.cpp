// The booster button and the watch-an-ad board through the rewarded-ad contract, with the local
// ad stand-in: no ad ready, an ad watched, and a pick-up that leaves the map while its ad plays.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "../services/ServicesFixture.h"
#include "../ui/LayerFixture.h"
#include "engine/data/Instantiate.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameTypes.h"
#include "game/boosters/BoosterButton.h"
#include "game/boosters/BoosterItem.h"
#include "game/boosters/BoosterManager.h"
#include "game/boosters/UI_WatchAdsForBooster.h"
#include "game/services/AdManager.h"
#include "game/ui/UICanvasPopup.h"

namespace {

// The manager, ad service, button, board and pick-ups run together here, with the time of both the
// world and the ad services moved by hand. A test calls Start() first, since the manager is null
// and no ad services exist before it.
class BoosterAdsTest : public layertest::LayerFixture {
 protected:
  // The store is a member and dies after this body runs, so the global pointer to it is dropped
  // first.
  ~BoosterAdsTest() override { engine::KeyValueStore::SetCurrent(nullptr); }
  // The ad mode differs by test, so the setup is here and not in a constructor. The store and the
  // services exist before the components that may look for them.
  void Start(sdk::AdsMode mode) {
    engine::KeyValueStore::SetCurrent(&store);
    game::RegisterGameTypes();
    sdk::LocalServices::Options options;
    options.config = servicetest::TestConfig();
    options.ads = mode;
    services = std::make_unique<sdk::LocalServices>(std::move(options));
    world.CreateGameObject("Services")->AddComponent<game::AdManager>();
    engine::GameObject* go = world.CreateGameObject("BoosterManager");
    // Kept inactive until the table is assigned, so the manager does not wake without its data.
    go->SetActive(false);
    manager = go->AddComponent<game::BoosterManager>();
    manager->_boosterData = engine::Assets::Load<game::AllBoosterData>("tables/AllBoosterData.json");
    go->SetActive(true);
    for (int i = 0; i < 10; ++i) Step();
  }
  // Services move first, so an ad result that falls due in this step is already delivered when the
  // world runs its frame.
  void Step() {
    services->Advance(layertest::kFrame);
    Frame();
  }
  // The 0.5 rounds to the nearest frame, so a quotient that lands just under a whole number does
  // not lose one.
  void StepSeconds(double s) {
    for (int i = 0, n = static_cast<int>(s / layertest::kFrame + 0.5); i < n; ++i) Step();
  }
  // Null when the bottom layer is empty or holds some other canvas, which the tests read as "no
  // message shown".
  game::UICanvasPopup* Popup() {
    return dynamic_cast<game::UICanvasPopup*>(
        controller->GetCurrentLayer(game::AbsUICanvas::Position::Bottom));
  }
  game::BoosterButton* MakeButton() {
    auto* button = world.CreateGameObject("BoosterButton")->AddComponent<game::BoosterButton>();
    button->idBooster = 1;
    button->Init();
    return button;
  }
  game::UI_WatchAdsForBooster* MakeBoard() {
    auto* board = world.CreateGameObject("Board")->AddComponent<game::UI_WatchAdsForBooster>();
    board->datas = manager->_boosterData;
    board->StartLayer(nullptr);
    return board;
  }
  game::BoosterItem* Drop(int id) {
    engine::GameObject* go = engine::Instantiate("prefabs/fx/BoosterItem.json");
    go->SetActive(true);
    auto* item = go->GetComponent<game::BoosterItem>();
    item->Init();
    item->SetId(id);
    item->ShowOn();
    return item;
  }

  engine::KeyValueStore store;
  std::unique_ptr<sdk::LocalServices> services;
  game::BoosterManager* manager = nullptr;
};

TEST_F(BoosterAdsTest, WithNoAdTheButtonShowsOopsAndStartsNothing) {
  Start(sdk::AdsMode::None);
  MakeButton()->OnClickBooster();
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->txtTitle->text, "Oops!");
  EXPECT_EQ(Popup()->txtInfo->text, "Can't load video");
  // Longer than the 6.5 s a simulated ad needs below, so a grant that came late would show up too.
  StepSeconds(10);
  EXPECT_FALSE(manager->IsThisBoosterActivating(1));
}

TEST_F(BoosterAdsTest, AWatchedAdStartsTheButtonsBooster) {
  Start(sdk::AdsMode::Simulated);
  game::BoosterButton* button = MakeButton();
  button->OnClickBooster();
  EXPECT_FALSE(manager->IsThisBoosterActivating(1));
  StepSeconds(6.5);  // the sponsor card plays to its end
  EXPECT_TRUE(manager->IsThisBoosterActivating(1));
}

TEST_F(BoosterAdsTest, APickUpThatLeavesTheMapWhileItsAdPlaysGrantsNothing) {
  Start(sdk::AdsMode::Simulated);
  game::BoosterItem* watched = Drop(3);
  game::UI_WatchAdsForBooster* board = MakeBoard();
  board->ShowLayer();
  board->ShowUpData(watched->CurrentOffer());
  board->OnClickWatchAds();
  StepSeconds(6.5);
  EXPECT_TRUE(manager->IsThisBoosterActivating(3));
  EXPECT_FALSE(watched->IsOnMap());
  EXPECT_FALSE(board->isShowing);

  StepSeconds(2.0);  // the next ad loads
  ASSERT_TRUE(services->ads().IsReady(sdk::AdKind::Rewarded));
  game::BoosterItem* late = Drop(2);
  board->ShowLayer();
  board->ShowUpData(late->CurrentOffer());
  board->OnClickWatchAds();
  StepSeconds(1.0);
  // A message here would mean the ad had not started, and the test would then pass for the wrong
  // reason.
  EXPECT_EQ(Popup(), nullptr) << "the ad plays";
  late->OnHideOnMap();  // its 20 s ran out during the ad
  // With the 1 s before, 7 s have passed since the tap, more than the 6.5 s the first ad took, so
  // the ad's result has arrived.
  StepSeconds(6.0);
  EXPECT_FALSE(manager->IsThisBoosterActivating(2));
}

}  // namespace
