// The gameplay scene drawn by the real renderer: the salvager after a fight, bricks stacked on
// its back; and the reference pictures of the HUD in play, the home base's construction site with
// its label and the built home base (SALVAGE_UPDATE_REFERENCES=1 rewrites them). Needs a display
// (ctest runs it under xvfb-run).

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/GameSession.h"
#include "app/Window.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTestDriver.h"
#include "game/characters/CharacterCollectPack.h"
#include "game/characters/Player.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/UserProfileController.h"
#include "game/screens/UI_TermOfUse.h"
#include "game/ui/UICanvasController.h"
#include "game/world/GameManager.h"
#include "game/world/RegionManager.h"
#include "render/GlTarget.h"
#include "render/ImageFile.h"
#include "render/PictureCompare.h"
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

// The game booted through its start scene at 360 × 640 on a fresh save folder, with helpers to
// step, agree to the first start's terms and draw a frame.
class GamePlayPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    if (!window.Initialize(error)) GTEST_SKIP() << "no display to render on (" << error << ")";
    ASSERT_TRUE(window.Create(rendertest::HiddenWindowOptions(), error)) << error;
    folder =
        std::filesystem::temp_directory_path() / ("salvage-gameplay-picture-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    engine::Screen::SetSize(kWidth, kHeight);
  }
  void TearDown() override {
    session.reset();
    std::filesystem::remove_all(folder);
    engine::Screen::SetSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
  }

  // A session on the test's save folder, up to the loaded region with the terms agreed.
  void Boot() {
    session.reset();
    app::RunOptions options;
    options.seed = 1;
    options.dataDir = folder;
    options.assetDir = SALVAGE_DATA_DIR;
    options.ads = "none";  // no app-open sponsor card over the terms screen
    session = std::make_unique<app::GameSession>(options);
    std::string error;
    ASSERT_TRUE(session->LoadScene("Start", error)) << error;
    for (int i = 0; i < 900; ++i) {
      Step(1);
      const game::GameManager* gm = game::GameManager::Instance();
      if (gm && gm->isRegionLoaded()) break;
    }
    game::GameManager* gm = game::GameManager::Instance();
    ASSERT_TRUE(gm && gm->isRegionLoaded());
    player = gm->character.Get();
    ASSERT_NE(player, nullptr);
    // The first start shows the terms: agree, as a player would.
    Step(120);
    if (game::UICanvasController* layers = game::UICanvasController::instance.Get()) {
      if (game::UI_TermOfUse* terms = layers->GetLayer<game::UI_TermOfUse>();
          terms && terms->gameObject()->activeInHierarchy()) {
        EXPECT_TRUE(
            engine::ui::PressButton(session->world(), PathOf(terms->gameObject()) + "/Window/ButtonAgree"));
      }
    }
    Step(30);
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) session->world().Step(1.0 / 60.0);
  }
  // Walks north with the keyboard until the player is past `z` (or 10 s have passed).
  void WalkNorthTo(float z) {
    session->input().SetKey(engine::InputKey::W, true);
    for (int i = 0; i < 600 && player->transform()->position().z < z; ++i) Step(1);
    session->input().SetKey(engine::InputKey::W, false);
  }
  // The frame as the window shows it, also written to the temporary folder as <name>.png.
  render::Image8 Picture(const std::string& name) {
    render::Renderer renderer;
    render::GlTarget target;
    std::string error;
    render::Image8 image;
    EXPECT_TRUE(renderer.Initialize(error)) << error;
    EXPECT_TRUE(target.Create(kWidth, kHeight, 4, error)) << error;
    target.Bind();
    renderer.Render(session->world(), kWidth, kHeight);
    EXPECT_TRUE(target.Read(image));
    render::ImageFile::WritePng(
        (std::filesystem::temp_directory_path() / ("salvage-" + name + ".png")).string(), image, error);
    return image;
  }

  app::Window window;
  std::filesystem::path folder;
  std::unique_ptr<app::GameSession> session;
  game::Player* player = nullptr;
};

TEST_F(GamePlayPicture, ThePlayerCarriesItsLoadOnItsBack) {
  Boot();
  // Walk north to the first zombie, fight, and let the drops fly in.
  WalkNorthTo(1.0f);
  Step(60 * 6);
  ASSERT_GT(player->backPack()->CarriedAmount(game::CURRENCY_TYPE::BRICK), 0);
  const render::Image8 image = Picture("gameplay-backpack");
  // The player stands in the middle of the view; its stack shows as brick-red pixels there.
  EXPECT_GT(BrickPixels(image, kHeight / 3, kHeight * 2 / 3), 150)
      << "picture: /tmp/salvage-gameplay-backpack.png";
}

// The first view of a new game: the HUD over island 0, and the home base's construction site
// ahead with the label of what it needs.
TEST_F(GamePlayPicture, TheHudInPlayAndTheHomeBaseSiteWithItsLabel) {
  Boot();
  Step(60);
  rendertest::ExpectLooksLike(Picture("gameplay_hud"), "gameplay_hud");
  WalkNorthTo(3.0f);
  Step(30);
  rendertest::ExpectLooksLike(Picture("gameplay_site"), "gameplay_site");
}

// The home base once built (a save where it reached level 1), seen from its door.
TEST_F(GamePlayPicture, TheBuiltHomeBase) {
  Boot();
  game::DataManager::Instance()->userProfile->LevelUpCurrentRegionBuilding(
      game::RegionManager::kHomeBaseBuildingId);
  session->Quit();
  Boot();
  WalkNorthTo(1.0f);
  Step(60 * 4);
  rendertest::ExpectLooksLike(Picture("gameplay_home_base"), "gameplay_home_base");
}

}  // namespace
