// The tutorial driver, its actions and the overlay, on the game's layer templates and HUD.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../services/ServicesFixture.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTestDriver.h"
#include "engine/ui/UiWorld.h"
#include "game/boosters/BoosterManager.h"
#include "game/features/tutorial/TutorialActions.h"
#include "game/features/tutorial/TutorialManager.h"
#include "game/features/tutorial/TutorialRequests.h"
#include "game/features/tutorial/TutorialStepController.h"
#include "game/features/tutorial/UI_TutorialPopUp.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/DataShopController.h"
#include "game/foundation/UserProfileController.h"
#include "game/screens/UI_InGame.h"
#include "game/ui/UICanvasController.h"
#include "game/world/GameManager.h"

namespace {

using game::TutorialManager;
using game::TutPositionShow;
using game::UICanvasKey;

// Reads an authored asset from JSON, as the data folder would give it.
template <class T>
engine::AssetRef<T> Asset(const std::string& name, const nlohmann::json& document) {
  // Reads the document into the type it names, then casts it to T; a bad document or another type
  // gives null. The check is an EXPECT because an ASSERT cannot be used in a function that returns
  // a value.
  std::string error;
  auto asset = std::dynamic_pointer_cast<T>(engine::Assets::ReadAsset(document, name, nullptr, error));
  EXPECT_TRUE(asset) << error;
  return engine::AssetRef<T>(name, std::shared_ptr<const T>(asset));
}

// Steps given as lists of action documents.
engine::AssetRef<game::TutorialStepController> Tutorial(
    int id, TutPositionShow at, int value, const std::vector<std::vector<nlohmann::json>>& steps) {
  // Builds the tutorial in memory as the driver's list would hold it: a trigger place and value,
  // then steps, each with actions that run in order.
  auto tutorial = std::make_shared<game::TutorialStepController>();
  tutorial->id = id;
  tutorial->showTutAt = at;
  tutorial->valueToShow = value;
  // Counts across all steps, not within one, so the actions of a tutorial get distinct names such
  // as tut3/a0 and tut3/a1.
  int n = 0;
  for (const auto& actions : steps) {
    auto step = std::make_shared<game::TutorialStep>();
    for (const nlohmann::json& action : actions)
      step->listAction.push_back(
          Asset<game::TutorialAction>("tut" + std::to_string(id) + "/a" + std::to_string(n++), action));
    tutorial->listStep.emplace_back("tut" + std::to_string(id) + "/step", step);
  }
  return engine::AssetRef<game::TutorialStepController>("tut" + std::to_string(id), tutorial);
}

// Ends when the overlay's panel is tapped. The tests use it to hold a tutorial at a known point.
const nlohmann::json kWaitClick = {{"type", "TutorialActionWaitForTutCanvasClick"}};
// Done within a frame, and it also sets time running again after a highlight has stopped it.
const nlohmann::json kBlank = {{"type", "TutorialActionShowBlankPanel"}};
const nlohmann::json kMarkDone = {{"type", "TutorialActionMarkThisTutDoneFromHere"}};
nlohmann::json WaitSeconds(float s) { return {{"type", "TutorialActionWaitForSeconds"}, {"timeWait", s}}; }

// The gameplay scene without a region: services, the profile, the driver, the booster manager,
// the layer manager with the game's templates (the driver opens the real HUD) and a tutorial
// driver whose list each test sets.
class TutorialTest : public servicetest::ServicesTest {
 protected:
  // Tests start with an empty game except for the HUD; each assigns its tutorials to the manager's
  // list and then sends a request for a place and value.
  TutorialTest() {
    engine::Screen::SetSize(1080, 1920);
    MakeManagers();
    MakeGameRoot();
    auto* gm = world.CreateGameObject("GameManager")->AddComponent<game::GameManager>();
    gm->fxRespawn = world.CreateGameObject("Respawn")->AddComponent<engine::ParticleEffect>();
    world.CreateGameObject("BoosterManager")->AddComponent<game::BoosterManager>()->_boosterData =
        engine::Assets::Load<game::AllBoosterData>("tables/AllBoosterData.json");
    // No UI camera, as in the game: the layers draw as overlays, world units are screen pixels.
    layers = world.CreateGameObject("UIRoot")->AddComponent<game::UICanvasController>();
    layers->data = engine::Assets::Load<game::DataUICanvas>("ui/layers/DataUICanvas.json");
    manager = world.CreateGameObject("TutorialManager")->AddComponent<TutorialManager>();
    // Time for the start of the new objects, in which the HUD is opened. The lookup below has to
    // come after it.
    Seconds(0.1);
    hud = layers->GetLayer<game::UI_InGame>();
  }
  // Drops the loaded assets so that the next test does not begin with this one's.
  ~TutorialTest() override { engine::Assets::Clear(); }

  // Null means that the overlay is not on show. It may still be cached, so null does not prove
  // that it was destroyed.
  game::UI_TutorialPopUp* Overlay() const {
    return dynamic_cast<game::UI_TutorialPopUp*>(layers->GetLayer(UICanvasKey::TUTORIAL));
  }
  // Presses a button under the overlay, then runs a frame so the driver handles the click before
  // the caller looks. Gives false if there is no overlay or the press does not hit.
  bool Tap(const std::string& rest) {
    game::UI_TutorialPopUp* overlay = Overlay();
    if (!overlay) return false;
    const bool hit = engine::ui::PressButton(world, "UIRoot/" + overlay->gameObject()->name() + "/" + rest);
    Frame();
    return hit;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // -1 stands for no current tutorial, which keeps it apart from step 0.
  int StepIndex() const { return manager->CurrentTut() ? manager->CurrentTut()->indexCurrentStep : -1; }

  engine::UiWorld ui{world};
  engine::LogCapture log;
  game::UICanvasController* layers = nullptr;
  TutorialManager* manager = nullptr;
  game::UI_InGame* hud = nullptr;
};

TEST_F(TutorialTest, TheEarlierOfTwoTutorialsOnOneTriggerRunsFirstAndADoneKeyBlocks) {
  // 21 and 22 share place and value, so their order in the list decides which comes first. 23 has
  // the same value at another place.
  manager->listTutorialController = {Tutorial(21, TutPositionShow::HOME_LEVEL_UP, 2, {{kWaitClick}}),
                                     Tutorial(22, TutPositionShow::HOME_LEVEL_UP, 2, {{kWaitClick}}),
                                     Tutorial(23, TutPositionShow::DROP_BOOSTER, 2, {{kWaitClick}})};
  // Place and value must both match: the place is right here, but no entry has value 3.
  game::TutorialRequests::RequestTut(TutPositionShow::HOME_LEVEL_UP, 3);
  EXPECT_EQ(manager->CurrentTut(), nullptr) << "no tutorial has that value";
  EXPECT_EQ(Overlay(), nullptr);

  game::TutorialRequests::RequestTut(TutPositionShow::HOME_LEVEL_UP, 2);
  ASSERT_NE(manager->CurrentTut(), nullptr);
  EXPECT_EQ(manager->CurrentTut()->id, 21);
  ASSERT_NE(Overlay(), nullptr) << "the overlay is shown while it runs";
  EXPECT_TRUE(Tap("Content/DarkPanel"));
  Frame();
  EXPECT_TRUE(TutorialManager::IsThisTutDone(21));
  EXPECT_FALSE(TutorialManager::IsThisTutDone(22));
  EXPECT_EQ(Overlay(), nullptr) << "hidden when it is done";

  // The same request as before now passes over 21, whose done key is stored, and reaches 22.
  game::TutorialRequests::RequestTut(TutPositionShow::HOME_LEVEL_UP, 2);
  ASSERT_NE(manager->CurrentTut(), nullptr);
  EXPECT_EQ(manager->CurrentTut()->id, 22) << "the later one once the first is done";
  EXPECT_NE(Overlay(), nullptr) << "the cached overlay is shown again, not destroyed as a duplicate";
  EXPECT_EQ(Overlay(), game::UI_TutorialPopUp::instance.Get());

  // Abandoned: nothing saved. The cached overlay purged with the game layers, the next one is
  // built afresh and registers in its place.
  manager->StopThisTut();
  EXPECT_FALSE(TutorialManager::IsThisTutDone(22));
  EXPECT_EQ(Overlay(), nullptr);
  // The purge and the frame must come before the next request. If the old overlay were still
  // registered, the new one would take itself out as a duplicate.
  layers->RemoveLayerGame();
  Frame();
  game::TutorialRequests::RequestTut(TutPositionShow::DROP_BOOSTER, 2);
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_EQ(Overlay(), game::UI_TutorialPopUp::instance.Get());
  manager->StopThisTut();

  // A stored done-key blocks whatever trigger comes.
  store.SetInt(TutorialManager::DoneKey(23), 1);
  // This exact request started 23 a moment ago, so the stored key is the one thing that can stop
  // it now.
  game::TutorialRequests::RequestTut(TutPositionShow::DROP_BOOSTER, 2);
  EXPECT_EQ(manager->CurrentTut(), nullptr);
  // The key is spelled out because it is what sits in players' saves; a changed name would make
  // finished tutorials start again.
  EXPECT_EQ(store.GetInt("KEY_IS_DONE_THIS_TUTORIAL_23"), 1);
}

TEST_F(TutorialTest, IsThisTutDoneTurnsTrueWhenTheLastStepEndsOrTheMarkRuns) {
  manager->listTutorialController = {
      Tutorial(3, TutPositionShow::HOME_LEVEL_UP, 1, {{kWaitClick}, {kWaitClick}}),
      Tutorial(4, TutPositionShow::HOME_LEVEL_UP, 2, {{kBlank, kMarkDone, kWaitClick}})};
  game::TutorialRequests::RequestTut(TutPositionShow::HOME_LEVEL_UP, 1);
  Frame();
  EXPECT_TRUE(Tap("Content/DarkPanel"));
  EXPECT_EQ(StepIndex(), 1);
  EXPECT_FALSE(TutorialManager::IsThisTutDone(3)) << "one step still to go";
  // Pressed directly and not through Tap, which would run a frame and hide the moment between the
  // click and the driver's update.
  EXPECT_TRUE(
      engine::ui::PressButton(world, "UIRoot/" + Overlay()->gameObject()->name() + "/Content/DarkPanel"));
  EXPECT_FALSE(TutorialManager::IsThisTutDone(3)) << "the click only marks the action done";
  Frame();
  EXPECT_TRUE(TutorialManager::IsThisTutDone(3)) << "the frame the last step finished";
  // A finished tutorial can still be the current one, so a current tutorial does not mean that one
  // is running.
  EXPECT_TRUE(manager->CurrentTut()->IsDoneTut);

  // The mark-done action: done for later starts at its first update, while the tutorial runs on.
  game::TutorialRequests::RequestTut(TutPositionShow::HOME_LEVEL_UP, 2);
  // Actions advance one per frame here: the blank panel in the first, the mark in the second, and
  // then the wait for a click holds the tutorial open.
  Frame();  // blank panel
  EXPECT_FALSE(TutorialManager::IsThisTutDone(4));
  Frame();  // the mark
  EXPECT_TRUE(TutorialManager::IsThisTutDone(4));
  EXPECT_FALSE(manager->CurrentTut()->IsDoneTut);
  EXPECT_NE(Overlay(), nullptr);
}

TEST_F(TutorialTest, ASecondsWaitCountsOnlyUnpausedTime) {
  manager->listTutorialController = {
      Tutorial(30, TutPositionShow::HOME_LEVEL_UP, 1, {{kBlank, WaitSeconds(2.0f)}})};
  game::TutorialRequests::RequestTut(TutPositionShow::HOME_LEVEL_UP, 1);
  Seconds(1.0);
  world.time().timeScale = 0.0;  // a pause (the revive screen, a highlight)
  Seconds(5.0);
  EXPECT_FALSE(TutorialManager::IsThisTutDone(30));
  world.time().timeScale = 1.0;
  Seconds(0.9);
  EXPECT_FALSE(TutorialManager::IsThisTutDone(30));
  Seconds(0.2);
  EXPECT_TRUE(TutorialManager::IsThisTutDone(30));
}

TEST_F(TutorialTest, AQuitMidTutorialStartsItAgainFromItsFirstStepUnlessItWasMarked) {
  // Both drivers are given this same reference, so anything the first run wrote into the shared
  // asset would show in the second.
  const auto tutorial = Tutorial(40, TutPositionShow::HOME_LEVEL_UP, 1, {{kWaitClick}, {kWaitClick}});
  manager->listTutorialController = {tutorial};
  game::TutorialRequests::RequestTut(TutPositionShow::HOME_LEVEL_UP, 1);
  Frame();
  EXPECT_TRUE(Tap("Content/DarkPanel"));
  ASSERT_EQ(StepIndex(), 1);
  // The game quits: the driver goes with its scene, the store keeps what was written.
  engine::Destroy(manager->gameObject());
  // The driver that would hide the overlay is gone, so it is hidden by hand before the next driver
  // starts.
  layers->HideLayer(UICanvasKey::TUTORIAL);
  Frame();
  EXPECT_FALSE(TutorialManager::IsThisTutDone(40));
  manager = world.CreateGameObject("TutorialManager")->AddComponent<TutorialManager>();
  manager->listTutorialController = {tutorial};
  game::TutorialRequests::RequestTut(TutPositionShow::HOME_LEVEL_UP, 1);
  ASSERT_NE(manager->CurrentTut(), nullptr) << "started again at its next trigger";
  EXPECT_EQ(StepIndex(), 0) << "from its first step";
  // Step 1 was reached in the first run, so its current action would be set here if the driver ran
  // the asset itself and not a copy.
  EXPECT_FALSE(manager->CurrentTut()->StepAt(1)->currentAction) << "a fresh copy: no state from the last run";

  // Marked done before the quit: it never starts again.
  manager->listTutorialController = {
      Tutorial(41, TutPositionShow::HOME_LEVEL_UP, 2, {{kMarkDone, kWaitClick}})};
  game::TutorialRequests::RequestTut(TutPositionShow::HOME_LEVEL_UP, 2);
  // Lets the mark run while the click is still awaited, so the driver is destroyed in a tutorial
  // that is marked but not finished.
  Frames(2);
  engine::Destroy(manager->gameObject());
  Frame();
  manager = world.CreateGameObject("TutorialManager")->AddComponent<TutorialManager>();
  manager->listTutorialController = {
      Tutorial(41, TutPositionShow::HOME_LEVEL_UP, 2, {{kMarkDone, kWaitClick}})};
  game::TutorialRequests::RequestTut(TutPositionShow::HOME_LEVEL_UP, 2);
  EXPECT_EQ(manager->CurrentTut(), nullptr);
}

TEST_F(TutorialTest, AWaitForALayerThatIsNotShownEndsItsStep) {
  // This wait is entered twice, first with no settings screen and then with one on show. In the
  // first case nothing could ever close, so the action ends the whole step.
  const nlohmann::json waitSetting = {{"type", "TutorialActionWaitForPopUpClose"},
                                      {"canvasToWait", "SETTING"}};
  manager->listTutorialController = {
      Tutorial(50, TutPositionShow::HOME_LEVEL_UP, 1, {{kBlank, waitSetting, kWaitClick}, {kWaitClick}}),
      Tutorial(51, TutPositionShow::HOME_LEVEL_UP, 2, {{kBlank, waitSetting}})};
  game::TutorialRequests::RequestTut(TutPositionShow::HOME_LEVEL_UP, 1);
  Frame();  // blank; the wait is entered with no settings screen shown
  EXPECT_EQ(StepIndex(), 1) << "the rest of the step is skipped instead of waiting forever";
  // The next step starts from its own first action; the click wait that followed in the first step
  // was never run.
  EXPECT_EQ(manager->CurrentTut()->currentStep->indexAction, 0);

  // Shown, the wait ends when the screen hides.
  game::AbsUICanvas* setting = layers->ShowLayer(UICanvasKey::SETTING);
  ASSERT_NE(setting, nullptr);
  // Tutorial 50 is still waiting for a click at this point, and the new request starts 51 all the
  // same.
  game::TutorialRequests::RequestTut(TutPositionShow::HOME_LEVEL_UP, 2);
  Frames(3);
  EXPECT_FALSE(TutorialManager::IsThisTutDone(51));
  // Closing only starts the hide transition; the half second lets it finish, and the driver then
  // sees the screen gone.
  setting->Close();
  Seconds(0.5);
  EXPECT_TRUE(TutorialManager::IsThisTutDone(51));
}

TEST_F(TutorialTest, AMustClickHighlightTakesOnlyItsSpotAndAFreeOneAnyTap) {
  ASSERT_NE(hud, nullptr);
  // This highlight demands its own spot, and the second one accepts a tap anywhere. Running both
  // in one step also shows that the hand and the sizes are set anew by the second.
  const nlohmann::json slot = {{"type", "TutorialActionHighLightButtonBoosterUI"},
                               {"id", 2},
                               {"isMustClick", true},
                               {"sizeHighLight", "NormalSize"}};
  const nlohmann::json anywhere = {{"type", "TutorialActionHighLightBoardInGame"},
                                   {"board", "TRADER"},
                                   {"isMustClick", false},
                                   {"sizeHighLight", "WatchAdsBoard"}};
  manager->listTutorialController = {
      Tutorial(60, TutPositionShow::HOME_LEVEL_UP, 1, {{slot, anywhere, kBlank}})};
  ASSERT_FALSE(hud->listAllBoosterOnIsland.empty());
  // The target's position is read from the HUD, so the slot has to be active and have had a frame
  // of layout before the request.
  hud->listAllBoosterOnIsland[0]->gameObject()->SetActive(true);  // a slot on show, laid out
  Frame();
  game::TutorialRequests::RequestTut(TutPositionShow::HOME_LEVEL_UP, 1);
  Frame();
  game::UI_TutorialPopUp* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(world.time().timeScale, 0.0) << "a highlight pauses the game";
  EXPECT_TRUE(overlay->objHandPoint->activeSelf());
  const glm::vec2 target = hud->GetBoosterItemById(2);
  // Circle and target can be compared directly because, without a UI camera, both are in screen
  // pixels.
  const glm::vec3 circle = overlay->rectTransfCircle->transform()->position();
  EXPECT_NEAR(circle.x, target.x, 0.5f);
  EXPECT_NEAR(circle.y, target.y, 0.5f);
  // The size list is indexed by the size's name: NormalSize is entry 0 and WatchAdsBoard, used by
  // the second highlight, is entry 1.
  EXPECT_EQ(overlay->rectButtonClick->sizeDelta, overlay->listSizeHighLight[0]);

  // A tap on the dark area, well away from the spot.
  const glm::vec2 away = glm::vec2(target.x, target.y) + glm::vec2(target.x < 540 ? 400 : -400, 0);
  // Sent through the event system so that a real hit test decides what gets the tap. The point
  // lies 400 pixels towards the wider side, which keeps it on the 1080 wide screen: a target at
  // 300 gives 700, one at 800 gives 400.
  ui.eventSystem().PointerDown(away);
  ui.eventSystem().PointerUp(away);
  Frames(2);
  EXPECT_EQ(manager->CurrentTut()->currentStep->indexAction, 0) << "the dark area does nothing";
  // The same tutorial that ignored the dark area moves on as soon as the spot itself is pressed.
  EXPECT_TRUE(Tap("Content/ButtonClickTut"));
  EXPECT_EQ(manager->CurrentTut()->currentStep->indexAction, 1);
  // The second highlight takes effect in its own update, so the hand and sizes are read a frame
  // after the index moves.
  Frame();
  EXPECT_FALSE(overlay->objHandPoint->activeSelf()) << "no hand without must-click";
  EXPECT_EQ(overlay->rectButtonClick->sizeDelta, overlay->listSizeHighLight[1]);
  EXPECT_EQ(overlay->rectTransfCircle->sizeDelta, overlay->listSizeHighLight[1]);
  // The result is not checked, since with a free highlight the press need not land on this button
  // for the tutorial to go on.
  Tap("Content/ButtonClickTut");  // the spot lets the tap through to the panel
  Frames(2);
  EXPECT_TRUE(TutorialManager::IsThisTutDone(60));
  EXPECT_EQ(world.time().timeScale, 1.0) << "the blank panel let the game run again";
}

TEST_F(TutorialTest, TheRaycastSwitchLetsTouchesThroughAndASecondOverlayRemovesItself) {
  manager->listTutorialController = {Tutorial(70, TutPositionShow::HOME_LEVEL_UP, 1, {{kWaitClick}})};
  game::TutorialRequests::RequestTut(TutPositionShow::HOME_LEVEL_UP, 1);
  game::UI_TutorialPopUp* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  const glm::vec2 centre(540, 500);
  // Names the layer that would get a touch at this point: it takes the front hit and climbs its
  // parents until one has a layer component. Null means that nothing was hit or that the hit
  // belongs to no layer.
  auto topHit = [&]() -> const game::AbsUICanvas* {
    const auto hits = ui.eventSystem().RaycastAll(centre);
    if (hits.empty()) return nullptr;
    for (engine::Transform* t = hits.front().gameObject.Get()->transform(); t; t = t->parent())
      if (auto* layer = t->gameObject()->GetComponent<game::AbsUICanvas>()) return layer;
    return nullptr;
  };
  EXPECT_EQ(topHit(), overlay);
  // The overlay stays visible and only stops taking touches, so the HUD below becomes the front
  // hit.
  overlay->SetStateRaycastTarget(false);
  EXPECT_EQ(topHit(), hud) << "the joystick area under the overlay takes the touch";
  overlay->SetStateRaycastTarget(true);
  EXPECT_EQ(topHit(), overlay);

  // A second overlay built while the first lives takes itself out at its start.
  EXPECT_EQ(layers->CreateLayer(UICanvasKey::TUTORIAL, layers->data->GetTemplate(UICanvasKey::TUTORIAL)),
            nullptr);
  // A frame is run so the removal is complete before counting. The first overlay must still be the
  // registered one and the only one left in the world.
  Frame();
  EXPECT_EQ(game::UI_TutorialPopUp::instance.Get(), overlay);
  EXPECT_EQ(world.FindObjectsOfType<game::UI_TutorialPopUp>().size(), 1u);
}

}  // namespace
