// The gameplay scene drawn by the real renderer: the salvager after a fight, bricks stacked on
// its back. Needs a display (ctest runs it under xvfb-run).

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "GamePlayRun.h"
#include "app/GameSession.h"
#include "app/Window.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTestDriver.h"
#include "game/characters/CharacterCollectPack.h"
#include "game/characters/Player.h"
#include "game/screens/UI_TermOfUse.h"
#include "game/ui/UICanvasController.h"
#include "game/world/GameManager.h"
#include "render/GlTarget.h"
#include "render/ImageFile.h"
#include "render/Renderer.h"

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;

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

TEST(GamePlayPicture, ThePlayerCarriesItsLoadOnItsBack) {
  app::Window window;
  std::string error;
  if (!window.Initialize(error)) GTEST_SKIP() << "no display to render on (" << error << ")";
  ASSERT_TRUE(rendertest::CreateHiddenWindow(window, error)) << error;
  std::filesystem::path folder;
  const app::RunOptions options = rendertest::FreshRunOptions("gameplay-picture", folder);
  {
    app::GameSession session(options);
    engine::World& world = session.world();
    engine::Screen::SetSize(kWidth, kHeight);
    auto step = [&](int frames) { rendertest::StepFrames(world, frames); };
    ASSERT_TRUE(rendertest::StartFirstLaunch(session, error));
    game::Player* player = game::GameManager::Instance()->character.Get();
    ASSERT_NE(player, nullptr);

    // Walk north with the keyboard to the first dummy, fight, and let the drops fly in.
    session.input().SetKey(engine::InputKey::W, true);
    for (int i = 0; i < 600 && player->transform()->position().z < 1.0f; ++i) step(1);
    session.input().SetKey(engine::InputKey::W, false);
    step(60 * 6);
    ASSERT_GT(player->backPack()->CarriedAmount(game::CURRENCY_TYPE::BRICK), 0);

    render::Renderer renderer;
    render::GlTarget target;
    ASSERT_TRUE(renderer.Initialize(error)) << error;
    ASSERT_TRUE(target.Create(kWidth, kHeight, 4, error)) << error;
    target.Bind();
    renderer.Render(world, kWidth, kHeight);
    render::Image8 image;
    ASSERT_TRUE(target.Read(image));
    const std::filesystem::path saved =
        std::filesystem::temp_directory_path() / "salvage-gameplay-backpack.png";
    render::ImageFile::WritePng(saved.string(), image, error);
    // The player stands in the middle of the view; its stack shows as brick-red pixels there.
    EXPECT_GT(BrickPixels(image, kHeight / 3, kHeight * 2 / 3), 150) << "picture: " << saved;
    engine::Screen::SetSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
