// The renderer on a real GL context (Mesa's llvmpipe under Xvfb in CI): the front end's demo at a
// fixed seed and size compared with committed reference pictures, the screenshot command, and the
// page that says why the game cannot start.
//
// Without a display these tests skip themselves; ctest runs them under xvfb-run. To make new
// references after an intended change of the look (then look at tests/render/reference/*.png
// before committing them):
//   SALVAGE_UPDATE_REFERENCES=1 xvfb-run -a build/dev/tests/frontend_tests --gtest_filter='PictureTest*'
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "app/Input.h"
#include "app/MessageScreen.h"
#include "app/Window.h"
#include "app/WindowRunner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTestDriver.h"
#include "render/GlTarget.h"
#include "render/ImageFile.h"
#include "render/ReferencePicture.h"
#include "render/Renderer.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 568;
// A fresh folder for a run's save file, removed afterwards.
struct TempFolder {
  std::filesystem::path path;
  explicit TempFolder(const std::string& name)
      : path(std::filesystem::temp_directory_path() /
             ("salvage-render-tests-" + name + "-" + std::to_string(static_cast<long>(::getpid())))) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// Pixels much brighter than the page behind the text, in rows [y0, y1) from the top.
int BrightPixels(const render::Image8& image, int y0, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < image.width; ++x) {
      const unsigned char* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * image.channels];
      if (p[0] > 160 && p[1] > 160 && p[2] > 160) ++n;
    }
  return n;
}

// A hidden window for its GL context, or the reason there is none.
class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    if (!window.Initialize(error))
      GTEST_SKIP() << "no display to render on (" << error << "); ctest runs this under xvfb-run";
    ASSERT_TRUE(window.Create(rendertest::HiddenWindowOptions(), error)) << error;
  }

  app::RunOptions Options() {
    app::RunOptions options;
    options.seed = 1;
    options.dataDir = folder.path;
    options.assetDir = SALVAGE_DATA_DIR;
    options.scene = "FrontEndDemo";
    return options;
  }

  TempFolder folder{"picture"};
  app::Window window;
};

TEST_F(PictureTest, DemoWithItsPopupThenClosedByAClick) {
  app::GameSession session(Options());
  engine::World& world = session.world();
  engine::Screen::SetSize(kWidth, kHeight);
  std::string error;
  ASSERT_TRUE(session.LoadScene("FrontEndDemo", error)) << error;
  render::Renderer renderer;
  render::GlTarget target;
  ASSERT_TRUE(renderer.Initialize(error)) << error;
  ASSERT_TRUE(target.Create(kWidth, kHeight, 4, error)) << error;
  auto picture = [&] {
    target.Bind();
    renderer.Render(world, kWidth, kHeight);
    render::Image8 image;
    EXPECT_TRUE(target.Read(image));
    return image;
  };
  for (int i = 0; i < 180; ++i) world.Step(1.0 / 60.0);
  rendertest::ExpectLooksLike(picture(), "frontend_demo_popup");
  EXPECT_LT(renderer.lastDrawCalls(), 20);

  // A click on OK through the input layer, as from a window of half the pixels (high-DPI).
  app::Input input(world, session.input());
  input.SetSizes(kWidth / 2, kHeight / 2, kWidth, kHeight);
  glm::vec2 ok;
  ASSERT_TRUE(engine::ui::ScreenCenterOf(world, "Popup/Window/OK", ok));
  const double x = ok.x / 2.0, y = (kHeight - ok.y) / 2.0;
  input.OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, x, y);
  input.OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, x, y);
  EXPECT_EQ(world.Find("Popup"), nullptr) << "the popup is still open";
  for (int i = 0; i < 60; ++i) world.Step(1.0 / 60.0);
  rendertest::ExpectLooksLike(picture(), "frontend_demo_closed");
  engine::Screen::SetSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
}

TEST(ScreenshotCommand, WritesThePictureOfTheGivenSizeAndTime) {
  {
    app::Window probe;
    std::string error;
    if (!probe.Initialize(error)) GTEST_SKIP() << "no display to render on (" << error << ")";
  }
  TempFolder folder("command");
  app::RunOptions options;
  options.seed = 1;
  options.dataDir = folder.path;
  options.assetDir = SALVAGE_DATA_DIR;
  options.scene = "FrontEndDemo";
  app::ScreenshotOptions shot;
  shot.file = options.dataDir / "shots" / "demo.png";
  shot.atSeconds = 3.0;
  shot.width = kWidth;
  shot.height = kHeight;
  ASSERT_EQ(app::RunScreenshot(options, shot), 0);
  render::Image8 image;
  std::string error;
  ASSERT_TRUE(render::ImageFile::Read(shot.file.string(), image, error, 3)) << error;
  // The same run as the picture test's first frame, through the command's own path.
  rendertest::ExpectLooksLike(image, "frontend_demo_popup");
  engine::Screen::SetSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);

  // A scene that does not exist is a clear failure, not a crash or an empty picture.
  options.scene = "Nowhere";
  shot.file = options.dataDir / "nowhere.png";
  engine::LogCapture quiet;
  EXPECT_EQ(app::RunScreenshot(options, shot), 2);
  EXPECT_FALSE(std::filesystem::exists(shot.file));
}

TEST_F(PictureTest, AStartErrorPageShowsTheTitleAndTheMessageInTheBundledFont) {
  std::string error;
  render::Renderer renderer;
  render::GlTarget target;
  ASSERT_TRUE(renderer.Initialize(error)) << error;
  ASSERT_TRUE(target.Create(kWidth, kHeight, 0, error)) << error;

  // A data folder without fonts: the text still comes out, in this build's own font.
  const std::filesystem::path fontRoot = app::MessageScreen::FontRoot("/nonexistent/data");
  EXPECT_EQ(fontRoot, std::filesystem::path(SALVAGE_DATA_DIR));
  auto picture = [&](const std::string& message) {
    app::MessageScreen screen("Salvage Isles cannot start", message, fontRoot);
    screen.world().SetScreenSize(kWidth, kHeight);
    screen.world().Step(1.0 / 60.0);
    target.Bind();
    renderer.Render(screen.world(), kWidth, kHeight);
    render::Image8 image;
    EXPECT_TRUE(target.Read(image));
    return image;
  };
  const render::Image8 shown = picture("Bad data file /x/scenes/Start.json at line 2 <b>");
  const render::Image8 empty = picture("");
  const std::string saved = (std::filesystem::temp_directory_path() / "salvage-message-screen.png").string();
  render::ImageFile::WritePng(saved, shown, error);

  const int titleBand[2] = {kHeight * 20 / 100, kHeight * 41 / 100};
  const int messageBand[2] = {kHeight * 43 / 100, kHeight * 86 / 100};
  EXPECT_GT(BrightPixels(shown, titleBand[0], titleBand[1]), 200) << "no title in " << saved;
  EXPECT_GT(BrightPixels(shown, messageBand[0], messageBand[1]), 200) << "no message in " << saved;
  EXPECT_EQ(BrightPixels(empty, messageBand[0], messageBand[1]), 0);
  // The page itself is dark, edge to edge.
  EXPECT_EQ(BrightPixels(shown, 0, kHeight / 10), 0);
  engine::Screen::SetSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
}

TEST(WindowCommand, ASceneThatDoesNotLoadIsShownInTheWindowThenTheRunEndsWithStatus2) {
  {
    app::Window probe;
    std::string error;
    if (!probe.Initialize(error)) GTEST_SKIP() << "no display to render on (" << error << ")";
  }
  TempFolder temp("start-error");
  const std::filesystem::path& folder = temp.path;
  std::filesystem::create_directories(folder / "assets" / "scenes");
  std::ofstream(folder / "assets" / "scenes" / "Start.json") << "{\"objects\": [";
  app::RunOptions options;
  options.headless = false;
  options.dataDir = folder / "save";
  options.assetDir = folder / "assets";
  options.seconds = 0.3;  // a limited run shows the message that long, then ends by itself
  app::WindowOptions window;
  window.width = 200;
  window.height = 300;
  {
    engine::LogCapture log;
    EXPECT_EQ(app::RunWindow(options, window), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Start.json"));
  }
  engine::Screen::SetSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
}

// A preview scene's screenshot (seed 1, after a second; the test size unless given), compared with its
// reference.
void ExpectSceneLooksLike(const std::string& scene, const std::string& reference, int width = kWidth,
                          int height = kHeight) {
  {
    app::Window probe;
    std::string error;
    if (!probe.Initialize(error)) GTEST_SKIP() << "no display to render on (" << error << ")";
  }
  TempFolder folder(scene);
  app::RunOptions options;
  options.seed = 1;
  options.dataDir = folder.path;
  options.assetDir = SALVAGE_DATA_DIR;
  options.scene = scene;
  app::ScreenshotOptions shot;
  shot.file = options.dataDir / "preview.png";
  shot.atSeconds = 1.0;
  shot.width = width;
  shot.height = height;
  ASSERT_EQ(app::RunScreenshot(options, shot), 0);
  render::Image8 image;
  std::string error;
  ASSERT_TRUE(render::ImageFile::Read(shot.file.string(), image, error, 3)) << error;
  rendertest::ExpectLooksLike(image, reference);
  engine::Screen::SetSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
}

// The watch-an-ad booster board on its own, as the HUD shows it on a portrait phone.
TEST(BoosterBoardPicture, TheWatchAdsBoardLooksLikeItsReference) {
  ExpectSceneLooksLike("BoosterBoardPreview", "booster_watch_ads_board");
}

// The revive and settings screens as authored, on a portrait phone.
TEST(ScreenPicture, TheReviveScreenLooksLikeItsReference) {
  ExpectSceneLooksLike("RevivePreview", "revive_screen");
}
TEST(ScreenPicture, TheSettingsScreenLooksLikeItsReference) {
  ExpectSceneLooksLike("SettingPreview", "settings_screen");
}

// The four building boards on their own, as the HUD shows them on a portrait phone, and the
// tallest one in a landscape window.
TEST(ScreenPicture, TheBuildingBoardsLookLikeTheirReferences) {
  ExpectSceneLooksLike("BoardPreviewMainBuildingUpgrade", "board_main_building_upgrade");
  ExpectSceneLooksLike("BoardPreviewSurvivorHut", "board_survivor_hut");
  ExpectSceneLooksLike("BoardPreviewTrader", "board_trader");
  ExpectSceneLooksLike("BoardPreviewUpgradeShop", "board_upgrade_shop");
  ExpectSceneLooksLike("BoardPreviewSurvivorHut", "board_survivor_hut_landscape", kHeight, kWidth);
}

}  // namespace

// The language screen as the settings screen opens it, on a portrait phone.
TEST(LanguageScreenPicture, TheLanguageScreenLooksLikeItsReference) {
  ExpectSceneLooksLike("LanguagePreview", "language_screen");
}
