// The revive screen, the boss warning board, the pause and settings screens and the quit
// confirmation, on the game's own layer templates and HUD, with simulated ads.
#include <string>

#include <gtest/gtest.h>

#include "../services/ServicesFixture.h"
#include "engine/camera/Camera.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTestDriver.h"
#include "engine/ui/UiWorld.h"
#include "game/boosters/BoosterManager.h"
#include "game/characters/BigBossSpawnManager.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/DataShopController.h"
#include "game/foundation/UserProfileController.h"
#include "game/screens/UI_InGame.h"
#include "game/screens/UI_Pause.h"
#include "game/screens/UI_Revive.h"
#include "game/screens/UI_WarningCoolDownBoss.h"
#include "game/ui/UICanvasController.h"
#include "game/ui/UI_ConfirmQuit.h"
#include "game/world/GameManager.h"

namespace {

using game::UICanvasKey;
using Position = game::AbsUICanvas::Position;

// The gameplay scene without a region: services, the root object with a profile, the driver (its
// respawn effect tells when it revived), the booster manager and the layer manager with the
// game's templates; the driver opens the real HUD.
class ScreensTest : public servicetest::ServicesTest {
 protected:
  // The order matters: managers and game root come before the driver, and the camera and layer
  // data are assigned before any frame runs. The 0.1 s at the end gives the new components their
  // first frames, in which the driver opens the HUD. The hud pointer can be fetched only after
  // that and is null if no HUD opened.
  explicit ScreensTest(sdk::AdsMode mode = sdk::AdsMode::Simulated) : ServicesTest(mode) {
    // A portrait screen 1080 wide puts the horizontal middle at 540, the number the pause row test
    // relies on.
    engine::Screen::SetSize(1080, 1920);
    MakeManagers();
    MakeGameRoot();
    gm = world.CreateGameObject("GameManager")->AddComponent<game::GameManager>();
    respawn = world.CreateGameObject("Respawn")->AddComponent<engine::ParticleEffect>();
    gm->fxRespawn = respawn;
    world.CreateGameObject("BoosterManager")->AddComponent<game::BoosterManager>()->_boosterData =
        engine::Assets::Load<game::AllBoosterData>("tables/AllBoosterData.json");
    engine::Camera* camera = world.CreateGameObject("UICamera")->AddComponent<engine::Camera>();
    camera->farClipPlane = 3000.0f;
    controller = world.CreateGameObject("UIRoot")->AddComponent<game::UICanvasController>();
    controller->uiCamera = camera;
    controller->data = engine::Assets::Load<game::DataUICanvas>("ui/layers/DataUICanvas.json");
    Seconds(0.1);
    hud = controller->GetLayer<game::UI_InGame>();
  }
  // Assets is static and outlives the fixture, so the tables and templates loaded for one test are
  // dropped before the next.
  ~ScreensTest() override { engine::Assets::Clear(); }

  // Whether the driver revived since the last call.
  bool Revived() {
    // Reading also resets: the effect is stopped and cleared, so a second call answers false until
    // the driver plays it again. Tests use this to tell a new revive from one already checked.
    const bool played = respawn->isPlaying();
    respawn->Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
    return played;
  }
  // Pop-ups are found here as well as full screens, so this is whichever layer currently lies
  // uppermost in the Bottom position.
  game::AbsUICanvas* Top() const { return controller->GetCurrentLayer(Position::Bottom); }
  // The layer must not be null, so tests assert the pointer before they build a path from it.
  std::string PathOf(const game::AbsUICanvas* layer, const std::string& rest) const {
    return "UIRoot/" + layer->gameObject()->name() + "/" + rest;
  }
  bool SponsorCardUp() const {
    for (engine::Canvas* c : world.FindObjectsOfType<engine::Canvas>())
      if (c->gameObject()->name() == "SponsorCard") return true;
    return false;
  }
  // Gives null when the uppermost layer after the death is something other than the revive screen,
  // which is why callers assert the result before using it.
  game::UI_Revive* Die() {
    gm->OnPlayerDie();
    return dynamic_cast<game::UI_Revive*>(Top());
  }

  engine::UiWorld ui{world};
  // As a member it exists before the constructor body runs, so messages logged while the scene is
  // being set up are captured too.
  engine::LogCapture log;
  game::GameManager* gm = nullptr;
  engine::ParticleEffect* respawn = nullptr;
  game::UICanvasController* controller = nullptr;
  game::UI_InGame* hud = nullptr;
};

TEST_F(ScreensTest, TheDeclineWaitsTwoRealSecondsWhileTheGameStandsStillThenRevivesPlainly) {
  game::UI_Revive* revive = Die();
  ASSERT_NE(revive, nullptr);
  EXPECT_EQ(world.time().timeScale, 0.0);
  // Game time is noted here so that the test can prove later that Seconds moved real time alone:
  // with a time scale of 0 the value must still be exactly equal after 2.1 s.
  const double gameTime = world.time().time;
  engine::GameObject* decline = revive->btnNoThanks->gameObject();
  EXPECT_FALSE(decline->activeSelf());
  Seconds(1.9);
  EXPECT_FALSE(decline->activeSelf()) << "still locked at 1.9 s of real time";
  // A press on a hidden button has to report false, so the lock holds for input too and isn't just
  // a matter of looks.
  EXPECT_FALSE(engine::ui::PressButton(world, PathOf(revive, "ButtonNoThanks")));
  EXPECT_FALSE(Revived());
  Seconds(0.2);
  EXPECT_TRUE(decline->activeSelf()) << "free at 2.1 s although the game clock stood still";
  EXPECT_EQ(world.time().time, gameTime);

  EXPECT_TRUE(engine::ui::PressButton(world, PathOf(revive, "ButtonNoThanks")));
  EXPECT_TRUE(Revived());
  EXPECT_EQ(world.time().timeScale, 1.0);
  // Closing takes some frames, so the screen counts as hidden, and the HUD as current, only after
  // this wait.
  Seconds(0.5);
  EXPECT_FALSE(revive->gameObject()->activeSelf());
  EXPECT_EQ(Top(), hud) << "back to the HUD";

  // The next death shows the cached screen with the decline locked again.
  ASSERT_EQ(Die(), revive);
  // Checked with no time passed since the death: the cached screen still had its button visible
  // from the last showing, so it must be locked again at the moment of opening.
  EXPECT_FALSE(decline->activeSelf());
  EXPECT_EQ(world.time().timeScale, 0.0);
}

TEST_F(ScreensTest, AnAdClosedEarlyLeavesTheScreenUpAndAWatchedOneRevives) {
  // Ads have to be loaded before the death, because Watch without a ready ad opens a pop-up
  // instead of playing anything.
  LoadBoth();
  game::UI_Revive* revive = Die();
  ASSERT_NE(revive, nullptr);
  Seconds(0.5);
  EXPECT_TRUE(engine::ui::PressButton(world, PathOf(revive, "Window/ButtonWatch")));
  ASSERT_TRUE(SponsorCardUp()) << "the ad plays while the game clock stands still";
  Seconds(1.0);
  services->cards().PressButton();  // closed before the reward
  Seconds(1.0);
  EXPECT_FALSE(SponsorCardUp());
  EXPECT_FALSE(Revived());
  EXPECT_EQ(Top(), revive);
  EXPECT_EQ(world.time().timeScale, 0.0);
  // The lock ran on during the ad: 0.5 + 1.0 + 1.0 = 2.5 s of real time since the death, past the
  // two seconds.
  EXPECT_TRUE(revive->btnNoThanks->gameObject()->activeSelf()) << "the player can still decline";

  // The ad closed early is used up, so a second one must load before Watch can work again; Until
  // gives it at most 30 s.
  ASSERT_TRUE(Until([&] { return ads->IsRewardVideoLoaded(); }, 30.0));
  EXPECT_TRUE(engine::ui::PressButton(world, PathOf(revive, "Window/ButtonWatch")));
  // Long enough for the simulated ad to run to its end and deliver the reward without anyone
  // pressing its card.
  Seconds(6.2);
  EXPECT_TRUE(Revived());
  EXPECT_EQ(world.time().timeScale, 1.0);
  EXPECT_NE(Top(), revive);
}

// The same scene with the ads mode set to None, so no rewarded ad ever becomes ready and Watch has
// to take its fallback path.
class ScreensWithoutAdsTest : public ScreensTest {
 protected:
  ScreensWithoutAdsTest() : ScreensTest(sdk::AdsMode::None) {}
};

TEST_F(ScreensWithoutAdsTest, WithNoAdReadyTheOopsPopupOpensOverTheReviveScreenWhichStays) {
  game::UI_Revive* revive = Die();
  ASSERT_NE(revive, nullptr);
  Seconds(0.5);
  EXPECT_TRUE(engine::ui::PressButton(world, PathOf(revive, "Window/ButtonWatch")));
  Seconds(0.5);
  ASSERT_NE(Top(), nullptr);
  EXPECT_EQ(Top()->layerKey, UICanvasKey::POPUP);
  // Closing the pop-up must uncover the same revive screen with the game still frozen; a failed
  // request for an ad counts neither as a revive nor as a decline.
  Top()->Close();
  Seconds(0.5);
  EXPECT_EQ(Top(), revive);
  EXPECT_FALSE(Revived());
  EXPECT_EQ(world.time().timeScale, 0.0);
}

TEST_F(ScreensTest, AnAdResultThatComesBackAfterTheScreenClosedRevivesNobody) {
  LoadBoth();
  game::UI_Revive* revive = Die();
  ASSERT_NE(revive, nullptr);
  // The handlers are called directly here. The decline button is still locked at this moment, and
  // calling its handler lets the screen close while the ad is running.
  revive->OnClickWatchAds();
  ASSERT_TRUE(SponsorCardUp());
  revive->OnClickNoThanks();  // the screen closes while the ad still plays
  // This call also clears the effect, so the later check can't mistake this revive for one caused
  // by the late reward.
  EXPECT_TRUE(Revived());
  // The player falls again before the first ad ends: its reward is not for this showing.
  Seconds(1.0);
  // Both showings use the same cached object, so comparing the screen's pointer can't tell a stale
  // ad result from a current one; the screen has to keep the showings apart in another way.
  ASSERT_EQ(Die(), revive);
  // The first ad is now 1.0 + 5.5 = 6.5 s old and over, while the second showing has been up for
  // 5.5 s.
  Seconds(5.5);
  EXPECT_FALSE(SponsorCardUp()) << "the first ad ended with its reward";
  EXPECT_FALSE(Revived());
  EXPECT_EQ(Top(), revive);
  EXPECT_EQ(world.time().timeScale, 0.0);
}

TEST_F(ScreensTest, TheBossWarningCountsThreeTwoOneSurvivesCloseAllAndClosesItself) {
  ASSERT_NE(hud, nullptr);
  engine::GameObject* spawnerObject = world.CreateGameObject("BigBossSpawnManager");
  auto* spawner = spawnerObject->AddComponent<game::BigBossSpawnManager>();
  // There is no region in this scene, so the level the spawner asks for is supplied as a constant
  // 1.
  spawner->SetRegionLevelSource([] { return 1; });
  spawner->delayTimeToShow = 10;
  int raised = 0;
  spawner->OnWarningBoss.Add([&] { ++raised; });
  auto* board =
      dynamic_cast<game::UI_WarningCoolDownBoss*>(hud->GetBoard(game::UI_InGame::BoardIndex::WARNING));
  ASSERT_NE(board, nullptr) << "slot 5 holds the warning board";
  engine::Image* flash = board->imgWarning.Get();
  ASSERT_NE(flash, nullptr);
  // With a delay of 10, five ticks leave five to go and nothing shows; the sixth leaves four and
  // raises the warning.
  for (int tick = 0; tick < 5; ++tick) spawner->UpdateToShowBoss();
  EXPECT_FALSE(board->isShowing) << "five ticks before the boss: no warning yet";
  spawner->UpdateToShowBoss();
  ASSERT_TRUE(board->isShowing) << "four ticks before the boss";
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(board->txtShowWarning->text, "BOSS IS COMING in 3");

  Seconds(0.25);
  EXPECT_LT(flash->color.a, 0.9f) << "flashing";
  hud->CloseAllBoard();
  gm->OnPlayerDie();  // a death closes the boards too
  EXPECT_TRUE(board->isShowing);
  // The death froze the clock with no time passed in between, so declining at once lets the
  // countdown go on from 0.25 s.
  controller->GetLayer<game::UI_Revive>()->OnClickNoThanks();
  // 0.25 + 0.85 = 1.1 s of countdown shows 2, the next second (2.1 s) shows 1, and the one after
  // (3.1 s) finds the board closed. Each check sits 0.1 s past a change to avoid landing on the
  // edge.
  Seconds(0.85);
  EXPECT_EQ(board->txtShowWarning->text, "BOSS IS COMING in 2");
  Seconds(1.0);
  EXPECT_EQ(board->txtShowWarning->text, "BOSS IS COMING in 1");
  EXPECT_TRUE(board->gameObject()->activeSelf());
  Seconds(1.0);
  EXPECT_FALSE(board->isShowing) << "closed 3 s after it opened";
  EXPECT_FALSE(board->gameObject()->activeSelf());
  // An even number of fades up and down brings the alpha back to its starting value, so the next
  // showing doesn't begin half transparent.
  EXPECT_FLOAT_EQ(flash->color.a, 1.0f) << "six legs end where they began";
  spawner->UpdateToShowBoss();
  EXPECT_FALSE(board->isShowing) << "once per boss cycle";
}

TEST_F(ScreensTest, PauseQuitClosesThePauseScreenThenAsksAndTheAnswerQuitsTheProgram) {
  auto* pause = dynamic_cast<game::UI_Pause*>(controller->ShowLayer(UICanvasKey::PAUSE_MENU));
  ASSERT_NE(pause, nullptr);
  Seconds(0.5);
  EXPECT_TRUE(pause->btnQuit->gameObject()->activeSelf());
  EXPECT_TRUE(engine::ui::PressButton(world, PathOf(pause, "Window/ButtonRow/ButtonQuit")));
  // The question is opened by the end of the pause screen's closing, not by the click, so right
  // after the press no such layer exists yet.
  EXPECT_EQ(controller->GetLayer<game::UI_ConfirmQuit>(), nullptr) << "not before the pause screen hid";
  Seconds(0.5);
  EXPECT_FALSE(pause->gameObject()->activeSelf());
  auto* confirm = dynamic_cast<game::UI_ConfirmQuit*>(Top());
  ASSERT_NE(confirm, nullptr);
  Seconds(0.5);
  // Opening the question must not quit by itself; the request appears only after the second press,
  // on the confirm screen's own button.
  EXPECT_FALSE(engine::Application::QuitRequested(world));
  EXPECT_TRUE(engine::ui::PressButton(world, PathOf(confirm, "Window/ButtonQuit")));
  EXPECT_TRUE(engine::Application::QuitRequested(world));
}

TEST_F(ScreensTest, ContinueClosesThePauseScreenWithNothingAfterAndTheQuitButtonCanBeOff) {
  auto* pause = dynamic_cast<game::UI_Pause*>(controller->ShowLayer(UICanvasKey::PAUSE_MENU));
  ASSERT_NE(pause, nullptr);
  Seconds(0.5);
  EXPECT_TRUE(engine::ui::PressButton(world, PathOf(pause, "Window/ButtonRow/ButtonContinue")));
  Seconds(0.5);
  EXPECT_EQ(Top(), hud);
  EXPECT_EQ(controller->GetLayer<game::UI_ConfirmQuit>(), nullptr);

  // Opened the way a player does, from the settings screen.
  game::UI_Pause::isEnableQuitButton = false;
  game::AbsUICanvas* settings = controller->ShowLayer(UICanvasKey::SETTING);
  ASSERT_NE(settings, nullptr);
  Seconds(0.5);
  EXPECT_TRUE(engine::ui::PressButton(world, PathOf(settings, "Window/ButtonPause")));
  Seconds(0.5);
  // The flag is static and would carry over into later tests, so it is switched back here. The
  // pause screen already took the value when it opened, so the checks below still see the button
  // hidden.
  game::UI_Pause::isEnableQuitButton = true;
  ASSERT_EQ(Top(), pause);
  EXPECT_FALSE(pause->btnQuit->gameObject()->activeSelf());
  EXPECT_TRUE(pause->btnContinues->gameObject()->activeSelf());
  // The row centres the one button left.
  glm::vec2 at;
  ASSERT_TRUE(engine::ui::ScreenCenterOf(world, PathOf(pause, "Window/ButtonRow/ButtonContinue"), at));
  EXPECT_NEAR(at.x, 540.0f, 1.0f);
  EXPECT_FALSE(engine::Application::QuitRequested(world));
}

TEST_F(ScreensTest, TheSettingsScreenOpensThePauseScreenAndAsksForTheLanguageScreen) {
  game::AbsUICanvas* settings = controller->ShowLayer(UICanvasKey::SETTING);
  ASSERT_NE(settings, nullptr);
  Seconds(0.5);
  // The language screen opens on top; while it has no template the key is logged, nothing else.
  EXPECT_TRUE(engine::ui::PressButton(world, PathOf(settings, "Window/ButtonLanguage")));
  Seconds(0.5);
  // Both outcomes are accepted, depending on whether the layer data holds a template for this key.
  // Either way the settings screen must be uppermost again afterwards.
  if (controller->data->GetTemplate(UICanvasKey::LOCALIZE)) {
    ASSERT_NE(Top(), nullptr);
    EXPECT_EQ(Top()->layerKey, UICanvasKey::LOCALIZE);
    Top()->Close();
    Seconds(0.5);
  } else {
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Layer has no template, nothing opened: LOCALIZE"));
  }
  EXPECT_EQ(Top(), settings);
  EXPECT_TRUE(engine::ui::PressButton(world, PathOf(settings, "Window/ButtonPause")));
  Seconds(0.5);
  // Pause replaces the settings screen instead of lying over it, unlike the language screen, which
  // returns to settings when closed.
  EXPECT_FALSE(settings->gameObject()->activeSelf());
  EXPECT_NE(dynamic_cast<game::UI_Pause*>(Top()), nullptr);
}

}  // namespace
