// The gameplay scene drawn by the real renderer: the salvager after a fight, bricks stacked on
// its back; the first island at the start, its home base a construction site with its label and
// then built, and the HUD in play, compared with reference pictures. Needs a display (ctest runs
// it under xvfb-run).
// New references: SALVAGE_UPDATE_REFERENCES=1 xvfb-run -a build/dev/tests/frontend_tests
// --gtest_filter='GamePlayPicture*' (look at them before committing).

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/GameSession.h"
#include "app/Window.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTestDriver.h"
#include "game/characters/CharacterCollectPack.h"
#include "game/characters/Health.h"
#include "game/characters/Player.h"
#include "game/characters/ZombieResource.h"
#include "game/features/tutorial/TutorialRequests.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/UserProfileController.h"
#include "game/screens/UI_TermOfUse.h"
#include "game/ui/UICanvasController.h"
#include "game/world/GameManager.h"
#include "game/world/IslandManager.h"
#include "game/world/RegionManager.h"
#include "render/GlTarget.h"
#include "render/ImageFile.h"
#include "render/ReferencePicture.h"
#include "render/Renderer.h"

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;

// "Root/Child/..." of an object, to press it by path.
std::string PathOf(const engine::GameObject* go) {
  std::string path = go->name();
  for (const engine::Transform* t = go->transform()->parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

// Pixels close to the brick tint (#C4532F, lit anywhere from dark to bright), in rows [y0, y1).
int BrickPixels(const render::Image8& image, int y0, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < image.width; ++x) {
      const unsigned char* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * image.channels];
      const int r = p[0], g = p[1], b = p[2];
      if (r > 90 && r > g * 1.6 && r > b * 2.0 && g > b * 0.9) ++n;
    }
  return n;
}

// Draws the world as the window would, into `image`.
void DrawWorld(engine::World& world, render::Image8& image) {
  std::string error;
  render::Renderer renderer;
  render::GlTarget target;
  ASSERT_TRUE(renderer.Initialize(error)) << error;
  ASSERT_TRUE(target.Create(kWidth, kHeight, 4, error)) << error;
  target.Bind();
  renderer.Render(world, kWidth, kHeight);
  ASSERT_TRUE(target.Read(image));
}

TEST(GamePlayPicture, ThePlayerCarriesItsLoadOnItsBack) {
  app::Window window;
  std::string error;
  if (!window.Initialize(error)) GTEST_SKIP() << "no display to render on (" << error << ")";
  ASSERT_TRUE(window.Create(rendertest::HiddenWindowOptions(), error)) << error;

  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("salvage-gameplay-picture-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  app::RunOptions options;
  options.seed = 1;
  options.dataDir = folder;
  options.assetDir = SALVAGE_DATA_DIR;
  options.ads = "none";  // no app-open sponsor card over the terms screen
  {
    app::GameSession session(options);
    engine::World& world = session.world();
    engine::Screen::SetSize(kWidth, kHeight);
    ASSERT_TRUE(session.LoadScene("Start", error)) << error;
    auto step = [&](int frames) {
      for (int i = 0; i < frames; ++i) world.Step(1.0 / 60.0);
    };
    for (int i = 0; i < 900; ++i) {
      step(1);
      const game::GameManager* gm = game::GameManager::Instance();
      if (gm && gm->isRegionLoaded()) break;
    }
    game::GameManager* gm = game::GameManager::Instance();
    ASSERT_TRUE(gm && gm->isRegionLoaded());
    game::Player* player = gm->character.Get();
    ASSERT_NE(player, nullptr);

    // The first start shows the terms: agree, as a player would.
    step(120);
    if (game::UICanvasController* layers = game::UICanvasController::instance.Get()) {
      if (game::UI_TermOfUse* terms = layers->GetLayer<game::UI_TermOfUse>()) {
        EXPECT_TRUE(engine::ui::PressButton(world, PathOf(terms->gameObject()) + "/Window/ButtonAgree"));
      }
    }
    step(30);

    // Walk with the keyboard after the nearest zombie, fight, and let the drops fly in.
    auto key = [&](engine::InputKey k, bool down) { session.input().SetKey(k, down); };
    for (int i = 0; i < 60 * 30 && player->backPack()->CarriedAmount(game::CURRENCY_TYPE::BRICK) == 0; ++i) {
      glm::vec3 to = player->transform()->position();
      float best = 1e9f;
      for (game::ZombieResource* z : world.FindObjectsOfType<game::ZombieResource>()) {
        const float d = glm::distance(z->transform()->position(), player->transform()->position());
        if (!z->GetHealth()->isDeath() && d < best) best = d, to = z->transform()->position();
      }
      const glm::vec3 d = to - player->transform()->position();
      key(engine::InputKey::W, d.z > 0.7f);
      key(engine::InputKey::S, d.z < -0.7f);
      key(engine::InputKey::D, d.x > 0.7f);
      key(engine::InputKey::A, d.x < -0.7f);
      step(1);
    }
    for (engine::InputKey k :
         {engine::InputKey::W, engine::InputKey::A, engine::InputKey::S, engine::InputKey::D})
      key(k, false);
    step(60 * 2);
    ASSERT_GT(player->backPack()->CarriedAmount(game::CURRENCY_TYPE::BRICK), 0);

    render::Image8 image;
    DrawWorld(world, image);
    if (HasFatalFailure()) return;
    const std::filesystem::path saved =
        std::filesystem::temp_directory_path() / "salvage-gameplay-backpack.png";
    render::ImageFile::WritePng(saved.string(), image, error);
    // The player stands in the middle of the view; its stack shows as brick-red pixels there.
    EXPECT_GT(BrickPixels(image, kHeight / 3, kHeight * 2 / 3), 150) << "picture: " << saved;
    engine::Screen::SetSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
  }
  std::filesystem::remove_all(folder);
}

// Runs the game from `folder` until the region is loaded and 1.5 s more, then draws it without the
// screen's layers (HUD, popups) and with the roaming zombies parked, so the picture shows the
// island and its buildings whatever the HUD and the zombies' wanderings become. `before` runs once
// the region is loaded (on the profile of that run). With `hud` the first start's terms are agreed
// to and the screen's layers stay; `afterHud` then runs once on the world.
template <class Before>
void DrawFirstIsland(const std::filesystem::path& folder, Before before, render::Image8& image,
                     bool hud = false, const std::function<void(engine::World&)>& afterHud = nullptr) {
  app::RunOptions options;
  options.seed = 1;
  options.dataDir = folder;
  options.assetDir = SALVAGE_DATA_DIR;
  options.ads = "none";
  app::GameSession session(options);
  engine::World& world = session.world();
  engine::Screen::SetSize(kWidth, kHeight);
  std::string error;
  ASSERT_TRUE(session.LoadScene("Start", error)) << error;
  for (int i = 0; i < 900; ++i) {
    world.Step(1.0 / 60.0);
    const game::GameManager* gm = game::GameManager::Instance();
    if (gm && gm->isRegionLoaded()) break;
  }
  ASSERT_TRUE(game::GameManager::Instance() && game::GameManager::Instance()->isRegionLoaded());
  before(game::DataManager::Instance()->userProfile.Get());
  for (int i = 0; i < 90; ++i) world.Step(1.0 / 60.0);
  if (hud) {
    const game::UICanvasController* layers = game::UICanvasController::instance.Get();
    if (game::UI_TermOfUse* terms = layers ? layers->GetLayer<game::UI_TermOfUse>() : nullptr) {
      EXPECT_TRUE(engine::ui::PressButton(world, PathOf(terms->gameObject()) + "/Window/ButtonAgree"));
    }
    for (int i = 0; i < 60; ++i) world.Step(1.0 / 60.0);
  }
  if (afterHud) afterHud(world);
  for (game::ZombieResource* z : world.FindObjectsOfType<game::ZombieResource>())
    z->gameObject()->SetActive(false);
  for (engine::Canvas* c : world.FindObjectsOfType<engine::Canvas>())
    if (!hud && c->renderMode != engine::RenderMode::WorldSpace) c->gameObject()->SetActive(false);
  world.Step(1.0 / 60.0);

  DrawWorld(world, image);
  session.Quit();
  engine::Screen::SetSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
}

class FirstIslandPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    if (!window.Initialize(error)) GTEST_SKIP() << "no display to render on (" << error << ")";
    ASSERT_TRUE(window.Create(rendertest::HiddenWindowOptions(), error)) << error;
    std::filesystem::remove_all(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  app::Window window;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("salvage-first-island-" + std::to_string(::getpid()));
};

// A new game: the home base is a construction site with its label (60 bricks) in front of the
// salvager.
TEST_F(FirstIslandPicture, TheHomeBaseSiteWithItsLabel) {
  render::Image8 image;
  DrawFirstIsland(
      folder, [](game::UserProfileController*) {}, image);
  if (HasFatalFailure()) return;
  rendertest::ExpectLooksLike(image, "first_island_home_site");
}

// The HUD in play on a new game: counters, hearts, the settings, shop and challenge buttons, the
// joystick with the first-touch hand.
TEST_F(FirstIslandPicture, TheHudInPlay) {
  render::Image8 image;
  DrawFirstIsland(
      folder, [](game::UserProfileController*) {}, image, true);
  if (HasFatalFailure()) return;
  rendertest::ExpectLooksLike(image, "gameplay_hud");
}

// The home base built: the game started again finds it at level 1, the cottage with its heal
// station, and the bridge to island 1 open.
TEST_F(FirstIslandPicture, TheBuiltHomeBase) {
  render::Image8 image;
  DrawFirstIsland(
      folder, [](game::UserProfileController* profile) { profile->LevelUpCurrentRegionBuilding(1); }, image);
  if (HasFatalFailure()) return;
  DrawFirstIsland(
      folder, [](game::UserProfileController*) {}, image);
  if (HasFatalFailure()) return;
  rendertest::ExpectLooksLike(image, "first_island_home_built");
}

// The first double-loot crate dropped next to the salvager: the tutorial darkens the screen and
// points the hand at the crate's HUD slot (left, under the hearts) while the game waits.
TEST_F(FirstIslandPicture, TheTutorialHighlightsTheFirstBoosterSlot) {
  render::Image8 image;
  DrawFirstIsland(
      folder, [](game::UserProfileController*) {}, image, true,
      [](engine::World& world) {
        game::IslandManager* island = game::RegionManager::Instance()->GetCurrentIsland();
        ASSERT_NE(island, nullptr);
        const glm::vec3 at = game::GameManager::Instance()->character->transform()->position();
        island->DropBoosterId(2, at + glm::vec3(1.5f, 0.0f, 1.5f));
        game::TutorialRequests::RequestTut(game::TutPositionShow::DROP_BOOSTER, 2);
        for (int i = 0; i < 120; ++i) world.Step(1.0 / 60.0);
        EXPECT_EQ(world.time().timeScale, 0.0) << "the highlight is up";
      });
  if (HasFatalFailure()) return;
  rendertest::ExpectLooksLike(image, "tutorial_booster_highlight");
}

}  // namespace
