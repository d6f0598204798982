// The pick-up's life on an island, the HUD slot, the watch-an-ad board (without an ad: its free
// state and its ad result given directly) and the HUD booster button's redraw.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BoosterFixture.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Instantiate.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/ui/Image.h"
#include "game/boosters/BoosterButton.h"
#include "game/boosters/BoosterIsland.h"
#include "game/boosters/BoosterItem.h"
#include "game/boosters/UIBoosterItem.h"
#include "game/boosters/UI_WatchAdsForBooster.h"
#include "game/characters/CharacterMovementController.h"
#include "game/characters/DropSimulator.h"
#include "game/screens/UI_InGame.h"

namespace game {
namespace {

// An island that keeps its living pick-ups the way the island manager does.
class PickUpIsland : public engine::Behaviour, public BoosterIsland {
 public:
  ENGINE_COMPONENT(PickUpIsland, engine::Behaviour)
  engine::Component* IslandComponent() override { return this; }
  // The object is switched off and not destroyed, so a test can drop the same pick-up again as the
  // pool would. The id is noted first, as a later drop gives the item a new one.
  void OnBoosterHide(BoosterItem* item) override {
    hidden.push_back(item->GetId());
    std::erase(living, item);
    item->gameObject()->SetActive(false);
    UpdateBoosterUI();
  }
  // Kept apart from the hidden list, so a test can tell a pick-up that was used from one that
  // merely expired.
  void SuccessUserBooster(int id) override { used.push_back(id); }
  void UpdateBoosterUI() override { ++refreshes; }

  std::vector<BoosterItem*> living;
  std::vector<int> hidden, used;
  int refreshes = 0;
};

class BoosterPickUpTest : public boostertest::BoosterTest {
 public:
  // The data root is set before any prefab or table is loaded. The frame at the end lets the
  // manager's heartbeat make its first pass before a test begins.
  BoosterPickUpTest() {
    engine::Assets::SetDataRoot(SALVAGE_DATA_DIR);
    engine::TypeRegistry::Register<PickUpIsland>();
    island = world.CreateGameObject("Island")->AddComponent<PickUpIsland>();
    MakeManager();
    Frame();
  }
  // Runs before the base fixture's members are destroyed, so the world still exists while the
  // assets are cleared.
  ~BoosterPickUpTest() override { engine::Assets::Clear(); }

  // A drop of booster `id` at `at`, in the island's order of calls.
  BoosterItem* Drop(int id, const glm::vec3& at = glm::vec3(3, 0, 3)) {
    // The quaternion takes w first, so this is no rotation.
    engine::GameObject* go = engine::Instantiate("prefabs/fx/BoosterItem.json", at, glm::quat(1, 0, 0, 0));
    EXPECT_NE(go, nullptr);
    go->SetActive(true);
    auto* item = go->GetComponent<BoosterItem>();
    island->living.push_back(item);
    // A pooled pick-up keeps its initialised state, so Init() runs once per object and not once
    // per drop.
    if (!item->isInit) item->Init();
    // Island and id are set before ShowOn(), which starts the 20 s offer and shows the look that
    // belongs to the id.
    item->SetIsland(island);
    item->SetId(id);
    item->ShowOn();
    return item;
  }

  // The watch-an-ad board on a bare panel (no HUD around it).
  UI_WatchAdsForBooster* MakeBoard() {
    engine::GameObject* go = world.CreateGameObject("Board");
    auto* board = go->AddComponent<UI_WatchAdsForBooster>();
    auto child = [&](const char* name) {
      engine::GameObject* c = world.CreateGameObject(name);
      c->transform()->SetParent(go->transform());
      return c;
    };
    board->txtTittle = child("Title")->AddComponent<engine::Text>();
    board->txtActiveTime = child("Time")->AddComponent<engine::Text>();
    board->imgAvatar = child("Avatar")->AddComponent<engine::Image>();
    board->btnOnclick = child("Watch")->AddComponent<engine::Button>();
    board->objsWatchAds = {child("AdMark")};
    board->datas = boosterTable;
    board->_imageData = engine::Assets::Load<BoosterOnMapImageData>("tables/BoosterOnMapImageData.json");
    board->StartLayer(nullptr);
    // The board starts closed, so each test opens it with ShowLayer() and then fills it with
    // ShowUpData().
    board->Close();
    return board;
  }

  PickUpIsland* island = nullptr;
};

TEST_F(BoosterPickUpTest, ADropJumpsShrinksAfterLandingAndIsOfferedForTwentySeconds) {
  BoosterItem* item = Drop(3);
  EXPECT_EQ(item->GetSprite(), "booster_speed");
  ASSERT_NE(item->objFx.Get(), nullptr);
  EXPECT_NE(item->objFx->GetComponent<engine::ParticleEffect>(), nullptr);
  EXPECT_EQ(item->objFx->transform()->parent(), item->transform());
  EXPECT_TRUE(item->GetComponent<DropSimulator>()->isSimulateJump);

  Seconds(3.0);  // landed, waited 0.5 s, shrank over 0.2 s
  EXPECT_EQ(item->transform()->localScale(), glm::vec3(0.0f));
  EXPECT_EQ(island->refreshes, 1) << "the HUD list is refreshed once the shrink is done";
  EXPECT_TRUE(item->IsOnMap());

  // 3.0 + 16.9 = 19.9 s, just short of the limit; the next 0.2 s crosses it.
  Seconds(16.9);
  EXPECT_TRUE(item->IsOnMap());
  Seconds(0.2);  // 20 s after ShowOn
  EXPECT_FALSE(item->IsOnMap());
  EXPECT_EQ(island->hidden, std::vector<int>{3});
  EXPECT_TRUE(island->used.empty()) << "an expiry stamps no use";
  EXPECT_TRUE(island->living.empty());
  // The effect is made for one drop and goes with it, so a reused object does not carry the old
  // booster's look.
  EXPECT_EQ(item->objFx.Get(), nullptr);

  // Pooled and dropped again: full size, a fresh 20 s.
  item->gameObject()->SetActive(true);
  item->SetId(2);
  item->ShowOn();
  // The shrink left the scale at zero, so ShowOn() has to restore it or the second drop would be
  // invisible.
  EXPECT_EQ(item->transform()->localScale(), glm::vec3(1.0f));
  EXPECT_FLOAT_EQ(item->counter, 20.0f);
  EXPECT_EQ(item->GetSprite(), "booster_double_resources");
}

TEST_F(BoosterPickUpTest, IdsOutsideTwoToFiveHaveNoIconAndNoEffect) {
  // Id 1 is in the table but belongs to the HUD button; 6, 0 and -3 are in no row. All four have
  // to be shown without failing.
  for (int id : {1, 6, 0, -3}) {
    BoosterItem* item = Drop(id);
    EXPECT_EQ(item->GetSprite(), "") << id;
    EXPECT_EQ(item->objFx.Get(), nullptr) << id;
    auto* slot = world.CreateGameObject("Slot")->AddComponent<UIBoosterItem>();
    slot->imgBooster = slot->gameObject()->AddComponent<engine::Image>();
    slot->Init(nullptr);
    slot->Show(*item);
    EXPECT_EQ(slot->IdBooster, id);
    EXPECT_FALSE(slot->imgBooster->enabled()) << "no blank rectangle for " << id;
  }
  for (int id = 2; id <= 5; ++id) EXPECT_NE(Drop(id)->GetSprite(), "") << id;
}

TEST_F(BoosterPickUpTest, WatchedPickUpLeavesTheMapStampsItsUseAndStartsItsBooster) {
  BoosterItem* item = Drop(2);
  auto* slot = world.CreateGameObject("Slot")->AddComponent<UIBoosterItem>();
  slot->imgBooster = slot->gameObject()->AddComponent<engine::Image>();
  slot->Init(nullptr);
  slot->Show(*item);
  EXPECT_EQ(slot->imgBooster->sprite, "booster_double_resources");

  UI_WatchAdsForBooster* board = MakeBoard();
  board->ShowLayer();
  board->ShowUpData(slot->Offer());
  EXPECT_EQ(board->txtTittle->text, "Booster 2");
  EXPECT_EQ(board->txtActiveTime->text, "  ACTIVATE \n<size=55%>120sec");
  EXPECT_EQ(board->imgAvatar->sprite, "booster_double_resources");

  // The board grants even on false, unlike the HUD button, whose failed ad gives nothing.
  board->OnWatchAdsDone(false);  // whatever the ad's result
  EXPECT_TRUE(manager->IsThisBoosterActivating(2));
  EXPECT_EQ(island->hidden, std::vector<int>{2});
  // A use is recorded as well as the hide; an expiry records the hide alone.
  EXPECT_EQ(island->used, std::vector<int>{2});
  EXPECT_FALSE(board->isShowing);
}

TEST_F(BoosterPickUpTest, APickUpExpiringWhileItsBoardIsOpenClosesTheBoardAndGrantsNothingLater) {
  BoosterItem* item = Drop(4);
  auto* slot = world.CreateGameObject("Slot")->AddComponent<UIBoosterItem>();
  // This slot has no image assigned, so Show() is also run without one.
  slot->Init(nullptr);
  slot->Show(*item);
  UI_WatchAdsForBooster* board = MakeBoard();
  board->ShowLayer();
  board->ShowUpData(slot->Offer());

  // Half a second past the 20 s offer, with the board open the whole time.
  Seconds(20.5);
  EXPECT_FALSE(item->IsOnMap());
  EXPECT_FALSE(board->isShowing) << "the board closes with its pick-up";

  // The same pooled object dropped again as another booster before the late ad result arrives:
  // the old offer must not grant it.
  item->gameObject()->SetActive(true);
  item->SetId(5);
  item->ShowOn();
  // The item is on the map again, so that alone cannot tell the old offer from the new one. The
  // offer has to be tied to the drop it was made for: neither booster 4 nor 5 may start, and the
  // new drop stays.
  board->OnWatchAdsDone(true);
  EXPECT_FALSE(manager->IsThisBoosterActivating(4));
  EXPECT_FALSE(manager->IsThisBoosterActivating(5));
  EXPECT_TRUE(item->IsOnMap());
  EXPECT_TRUE(island->used.empty());
}

TEST_F(BoosterPickUpTest, TheFreeBoardHidesItsAdMarksAndGrantsOnATap) {
  BoosterItem* item = Drop(3);
  UI_WatchAdsForBooster* board = MakeBoard();
  board->ShowLayer();
  board->ShowUpData(item->CurrentOffer());
  board->SetFreeState(true);
  EXPECT_FALSE(board->objsWatchAds[0]->activeSelf());
  // No ad result is passed in: in the free state the tap itself completes the offer.
  board->btnOnclick->Press();
  EXPECT_TRUE(manager->IsThisBoosterActivating(3));
  EXPECT_EQ(island->used, std::vector<int>{3});
  // The free state can be undone, and the ad marks come back with it.
  board->SetFreeState(false);
  EXPECT_TRUE(board->objsWatchAds[0]->activeSelf());
}

TEST_F(BoosterPickUpTest, TheHudButtonShowsTheCountdownWhileItsBoosterRuns) {
  engine::GameObject* go = world.CreateGameObject("BoosterButton");
  // Inactive until its parts are assigned, so the button does not wake half built.
  go->SetActive(false);
  auto* button = go->AddComponent<BoosterButton>();
  button->btnBooster = go->AddComponent<engine::Button>();
  engine::GameObject* idle = world.CreateGameObject("Ready");
  idle->transform()->SetParent(go->transform());
  button->contentShowWhenReady = idle;
  engine::GameObject* label = world.CreateGameObject("Countdown");
  label->transform()->SetParent(go->transform());
  button->txtCountdown = label->AddComponent<engine::Text>();
  button->idBooster = 1;
  go->SetActive(true);
  button->Init();
  EXPECT_FALSE(label->activeSelf());

  // The failed result comes first, while nothing is running, so a wrong grant could not hide
  // behind the real one.
  button->OnWatchVidBoosterDone(false);
  EXPECT_FALSE(manager->IsThisBoosterActivating(1)) << "a failed ad grants nothing";
  button->OnWatchVidBoosterDone(true);
  ASSERT_TRUE(manager->IsThisBoosterActivating(1));
  // While its booster runs, the button cannot be tapped and the countdown takes the place of the
  // ready content.
  EXPECT_FALSE(button->btnBooster->interactable);
  EXPECT_FALSE(idle->activeSelf());
  EXPECT_EQ(button->txtCountdown->text, "ACTIVATING 120S");

  Seconds(3.0);  // redrawn by the heartbeat
  EXPECT_EQ(button->txtCountdown->text, "ACTIVATING 117S");
  // 3 + 118 = 121 s, one second past the end, so the heartbeat has had a pass to end the booster
  // and redraw the button.
  Seconds(118.0);
  EXPECT_TRUE(button->btnBooster->interactable);
  EXPECT_TRUE(idle->activeSelf());
  EXPECT_FALSE(label->activeSelf());
}

TEST_F(BoosterPickUpTest, TouchingTheJoystickClosesTheBoard) {
  engine::GameObject* hudObject = world.CreateGameObject("HUD");
  hudObject->SetActive(false);  // only its fields are used
  auto* hud = hudObject->AddComponent<UI_InGame>();
  auto* joystick = world.CreateGameObject("Joystick")->AddComponent<CharacterMovementController>();
  hud->characterMovementController = joystick;
  UI_WatchAdsForBooster* board = MakeBoard();
  // MakeBoard() started the board without a HUD; starting it again with one gives it the joystick
  // to listen to.
  board->StartLayer(hud);

  board->ShowLayer();
  board->ShowUpData(Drop(2)->CurrentOffer());
  joystick->OnPointerDownEvent.Invoke();
  EXPECT_FALSE(board->isShowing);

  board->ShowLayer();  // listens again on every opening
  // Closing must not leave the board deaf to the joystick, so a second opening is closed the same
  // way.
  joystick->OnPointerDownEvent.Invoke();
  EXPECT_FALSE(board->isShowing);
  EXPECT_FALSE(manager->IsThisBoosterActivating(2)) << "closing grants nothing";
}

TEST_F(BoosterPickUpTest, APickUpTakenDuringItsShrinkAndDroppedAgainKeepsItsFullSize) {
  BoosterItem* item = Drop(2);
  auto* jump = item->GetComponent<DropSimulator>();
  // The limit of 600 frames is 10 s, so a jump that never lands fails the next check instead of
  // hanging the test.
  for (int i = 0; i < 600 && jump->isSimulateJump; ++i) Frame();
  ASSERT_FALSE(jump->isSimulateJump);
  // The pick-up waits 0.5 s after landing, so this is about 0.05 s into a shrink of 0.2 s.
  Seconds(0.55);  // the shrink has begun
  ASSERT_LT(item->transform()->localScale().x, 1.0f);
  // True because the pick-up was still on the map when the result came.
  ASSERT_TRUE(item->OnWatchAdsDone());
  item->gameObject()->SetActive(true);
  item->SetId(3);
  item->ShowOn();
  // Long enough for a leftover shrink to change the scale, but too short for the new drop's own,
  // which waits 0.5 s after landing.
  Seconds(0.1);
  EXPECT_EQ(item->transform()->localScale(), glm::vec3(1.0f)) << "the old shrink is over";
}

}  // namespace
}  // namespace game
