// The challenge screen over the gameplay scene, drawn by the real renderer: in a landscape window
// while the first challenge is under way (one task met, two bars part filled), then on a portrait
// phone once it is complete (three ticks, the countdown, the claim button lit). Needs a display
// (ctest runs it under xvfb-run); compared with tests/render/reference/challenge_*.png.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "GamePlayRun.h"
#include "app/GameSession.h"
#include "app/Window.h"
#include "engine/core/World.h"
#include "engine/time/Clock.h"
#include "engine/ui/Screen.h"
#include "game/features/challenges/ChallengeProgress.h"
#include "game/features/challenges/UI_Challenge.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/UserProfileController.h"
#include "game/screens/UI_InGame.h"
#include "game/ui/UICanvasController.h"
#include "render/GlTarget.h"
#include "render/ImageFile.h"
#include "render/ReferencePicture.h"
#include "render/Renderer.h"

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;

using game::ChallengeType;

TEST(GamePlayPicture, TheChallengeScreenShowsItsTasksAndTheWait) {
  app::Window window;
  std::string error;
  if (!window.Initialize(error)) GTEST_SKIP() << "no display to render on (" << error << ")";
  ASSERT_TRUE(window.Create(rendertest::HiddenWindowOptions(), error)) << error;
  std::filesystem::path folder;
  const app::RunOptions options = rendertest::FreshRunOptions("challenge-picture", folder);
  engine::TestClock clock(engine::DateTime(2026, 6, 1, 12, 0, 0, engine::DateTimeKind::Utc));
  {
    app::GameSession session(options);
    engine::World& world = session.world();
    auto step = [&](int frames) { rendertest::StepFrames(world, frames); };
    ASSERT_TRUE(rendertest::StartFirstLaunch(session, error));
    engine::Clock::SetCurrent(&clock);
    game::UICanvasController* layers = game::UICanvasController::instance.Get();
    ASSERT_NE(layers, nullptr);
    game::UserProfileController* profile = game::DataManager::Instance()->userProfile.Get();
    game::UI_InGame* hud = layers->GetLayer<game::UI_InGame>();
    ASSERT_NE(hud, nullptr);

    render::Renderer renderer;
    ASSERT_TRUE(renderer.Initialize(error)) << error;
    auto expectPicture = [&](int width, int height, const std::string& name) {
      render::GlTarget target;
      ASSERT_TRUE(target.Create(width, height, 4, error)) << error;
      target.Bind();
      renderer.Render(world, width, height);
      render::Image8 image;
      ASSERT_TRUE(target.Read(image));
      rendertest::ExpectLooksLike(image, name);
    };

    // The first challenge under way: 25 of 20 zombies, 40 of 100 silver, the online seconds the
    // heartbeat counts. Opened from the HUD's trophy button.
    profile->UpdateBaseItem(game::USER_DATA_BASIC::CURRENT_CHALLENGE_ID, 1);
    game::ChallengeProgress::AddAmountChallenge(ChallengeType::COUNTER_ZOMBIE_KILLED, 25);
    game::ChallengeProgress::AddAmountChallenge(ChallengeType::ACHIEVE_SILVER, 40);
    engine::Screen::SetSize(kHeight, kWidth);
    hud->OnClickChallenge();
    step(40);  // the zoom-in ends
    auto* screen = layers->GetLayer<game::UI_Challenge>();
    ASSERT_NE(screen, nullptr);
    expectPicture(kHeight, kWidth, "challenge_under_way_landscape");

    // Complete: the first showing starts the three-hour wait.
    screen->Close();
    step(40);
    game::ChallengeProgress::AddAmountChallenge(ChallengeType::ACHIEVE_SILVER, 60);
    game::ChallengeProgress::AddAmountChallenge(ChallengeType::ONLINE_TIME, 120);
    engine::Screen::SetSize(kWidth, kHeight);
    hud->OnClickChallenge();
    step(40);
    ASSERT_EQ(screen->txtNextTime->text, "New challenges in : 03h00m");
    expectPicture(kWidth, kHeight, "challenge_complete");
    engine::Clock::SetCurrent(nullptr);
    engine::Screen::SetSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
