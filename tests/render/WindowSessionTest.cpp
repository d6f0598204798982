// The game played in a real window by a script of real input: the pointer is moved and pressed
// with xdotool (X events through GLFW and the front end's input layer, as a mouse or a finger
// would), the renderer draws every frame into the window, the game steps on the fixed 1/60 s.
// From a first start the script agrees to the terms, drags the on-screen joystick after zombies,
// carries their bricks into the home base until it is built, and waits for a booster crate: it
// taps the crate's HUD slot, then the board's watch button, the sponsor card plays, and the
// booster runs with its countdown on the HUD and its effect on the salvager. Milestone pictures go
// to a temporary folder (printed). Needs a display and xdotool (ctest runs it under xvfb-run).
// clang-format off
#include "render/GlHeaders.h"  // before GLFW, which would include GL/gl.h on its own
#include <GLFW/glfw3.h>
// clang-format on

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/GameSession.h"
#include "app/Input.h"
#include "app/Screenshot.h"
#include "app/Window.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestDriver.h"
#include "game/boosters/BoosterData.h"
#include "game/boosters/BoosterItem.h"
#include "game/boosters/BoosterManager.h"
#include "game/boosters/UIBoosterItem.h"
#include "game/boosters/UIBoosterRunning.h"
#include "game/boosters/UI_WatchAdsForBooster.h"
#include "game/characters/CharacterCollectPack.h"
#include "game/characters/CharacterMovementController.h"
#include "game/characters/Health.h"
#include "game/characters/Player.h"
#include "game/characters/ZombieResource.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/UserProfileController.h"
#include "game/screens/UI_InGame.h"
#include "game/screens/UI_Revive.h"
#include "game/screens/UI_TermOfUse.h"
#include "game/screens/boards/UI_MainBuildingUpgrade.h"
#include "game/ui/UICanvasController.h"
#include "game/world/BaseBuilding.h"
#include "game/world/GameManager.h"
#include "game/world/UpgradeCostData.h"
#include "render/GamePlayRun.h"
#include "render/Renderer.h"

namespace {

constexpr int kWidth = 360;  // fits the virtual screen of tests/render/with-display.sh
constexpr int kHeight = 640;
constexpr double kFrame = 1.0 / 60.0;

std::string Capture(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[256];
  for (size_t got = 0; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
  ::pclose(pipe);
  return out;
}

class WindowSession {
 public:
  WindowSession(app::Window& window, app::GameSession& session, std::string windowId,
                std::filesystem::path pictures)
      : _window(window),
        _session(session),
        _world(session.world()),
        _input(session.world(), session.input()),
        _id(std::move(windowId)),
        _pictures(std::move(pictures)) {
    _input.SetSizes(kWidth, kHeight, kWidth, kHeight);
    window.handlers.mouseButton = [this](int button, int action, double x, double y) {
      _input.OnMouseButton(button, action, x, y);
      ++_buttonEvents;
    };
    window.handlers.cursor = [this](double x, double y) {
      _input.OnCursor(x, y);
      _cursor = {x, y};
    };
  }

  // Steps one frame; draws it into the window when asked (the script looks every few frames).
  void Frame(bool draw = true) {
    glfwPollEvents();
    _world.Step(kFrame);
    if (!draw) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _renderer.Render(_world, kWidth, kHeight);
    _window.SwapBuffers();
  }
  // `n` frames, the last one drawn.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame(i == n - 1);
  }
  bool Initialize(std::string& error) { return _renderer.Initialize(error); }

  // The pointer to (x, y) in window coordinates; waits until the window has seen it.
  void MoveTo(glm::dvec2 at) {
    Xdo("mousemove --window " + _id + " " + std::to_string(std::lround(at.x)) + " " +
        std::to_string(std::lround(at.y)));
    WaitFor([&] { return std::abs(_cursor.x - at.x) < 1.5 && std::abs(_cursor.y - at.y) < 1.5; });
  }
  void Button(bool down) {
    const int before = _buttonEvents;
    Xdo(down ? "mousedown 1" : "mouseup 1");
    WaitFor([&] { return _buttonEvents > before; });
  }
  // A tap on the centre of the object's rectangle, as a finger would.
  bool Tap(const engine::GameObject* go) {
    glm::vec2 screen;
    if (!engine::ui::ScreenCenterOf(_world, rendertest::PathOf(go), screen)) return false;
    ReleaseStick();
    MoveTo({screen.x, kHeight - screen.y});
    Button(true);
    Frame();
    Button(false);
    Frames(2);
    return true;
  }
  // Holds the joystick down low on the screen and drags its knob toward `direction` (x right, y
  // up); (0, 0) lets it rest under the finger.
  void Steer(glm::vec2 direction) {
    const glm::dvec2 centre(kWidth * 0.5, kHeight * 0.72);
    if (!_stickHeld) {
      MoveTo(centre);
      Button(true);
      _stickHeld = true;
      _knob = {0.0f, 0.0f};
    }
    const glm::vec2 d = glm::length(direction) > 0.0f ? glm::normalize(direction) * 60.0f : glm::vec2(0.0f);
    if (glm::length(d - _knob) < 8.0f) return;  // about the same way: the finger stays
    _knob = d;
    MoveTo(centre + glm::dvec2(d.x, -d.y));
  }
  void ReleaseStick() {
    if (!_stickHeld) return;
    Button(false);
    _stickHeld = false;
  }
  void Picture(const std::string& name) {
    std::string error;
    const std::filesystem::path file = _pictures / (name + ".png");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _renderer.Render(_world, kWidth, kHeight);
    EXPECT_TRUE(app::Screenshot::SaveBound(file, kWidth, kHeight, error)) << error;
    _window.SwapBuffers();
    std::printf("[ picture ] %s\n", file.string().c_str());
  }

 private:
  static void Xdo(const std::string& args) {
    const std::string command = "xdotool " + args;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
  }
  template <class F>
  void WaitFor(F seen) {
    for (int i = 0; i < 500 && !seen(); ++i) {
      glfwWaitEventsTimeout(0.002);
    }
    EXPECT_TRUE(seen()) << "the window never saw the X event";
  }

  app::Window& _window;
  app::GameSession& _session;
  engine::World& _world;
  app::Input _input;
  render::Renderer _renderer;
  std::string _id;
  std::filesystem::path _pictures;
  glm::dvec2 _cursor{-1.0};
  int _buttonEvents = 0;
  bool _stickHeld = false;
  glm::vec2 _knob{0.0f};
};

glm::vec2 FlatTo(const glm::vec3& from, const glm::vec3& to) { return {to.x - from.x, to.z - from.z}; }

TEST(WindowSession, ABoosterDropsIsWatchedForAndRunsWithItsCountdown) {
  if (Capture("command -v xdotool").empty()) GTEST_SKIP() << "no xdotool to send X input";
  app::Window window;
  std::string error;
  if (!window.Initialize(error)) GTEST_SKIP() << "no display to open a window on (" << error << ")";
  const std::string title = "Salvage Isles session " + std::to_string(::getpid());
  app::Window::Options wo;
  wo.width = kWidth;
  wo.height = kHeight;
  wo.samples = 0;
  wo.vsync = false;
  wo.title = title;
  ASSERT_TRUE(window.Create(wo, error)) << error;
  std::string id = Capture("xdotool search --sync --name '^" + title + "$' | head -n 1");
  while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
  ASSERT_FALSE(id.empty()) << "xdotool cannot find the window";

  std::filesystem::path folder;
  app::RunOptions options = rendertest::FreshRunOptions("window-session", folder);
  options.ads = "simulated";  // the sponsor card plays for the booster
  const std::filesystem::path pictures = folder / "pictures";
  std::filesystem::create_directories(pictures);
  {
    app::GameSession session(options);
    engine::World& world = session.world();
    engine::Screen::SetSize(kWidth, kHeight);
    WindowSession play(window, session, id, pictures);
    ASSERT_TRUE(play.Initialize(error)) << error;
    ASSERT_TRUE(session.LoadScene("Start", error)) << error;
    for (int i = 0; i < 900; ++i) {
      play.Frame();
      const game::GameManager* gm = game::GameManager::Instance();
      if (gm && gm->isRegionLoaded()) break;
    }
    game::GameManager* gm = game::GameManager::Instance();
    ASSERT_TRUE(gm && gm->isRegionLoaded());
    game::Player* player = gm->character.Get();
    ASSERT_NE(player, nullptr);
    game::CharacterCollectPack* pack = player->backPack();
    game::UserProfileController* profile = game::DataManager::Instance()->userProfile.Get();

    // The first start: the app-open sponsor card (it waits for "Continue"), then the terms.
    auto* layers = game::UICanvasController::instance.Get();
    ASSERT_NE(layers, nullptr);
    bool cardPicture = false;
    auto continueAppOpenCard = [&] {
      engine::GameObject* cardButton = world.Find("SponsorCard/Panel/Button");
      engine::GameObject* heading = world.Find("SponsorCard/Panel/Heading");
      if (!cardButton || !cardButton->activeInHierarchy() || !heading ||
          heading->GetComponent<engine::Text>()->text != "Brought to you by")
        return false;
      if (!cardPicture) play.Picture("00-app-open-card");
      cardPicture = true;
      play.Tap(cardButton);
      return true;
    };
    // Until the terms are agreed (a tap during their opening transition does nothing: tap again).
    bool termsPicture = false, termsUp = true;
    for (int i = 0; i < 60 * 30; ++i) {
      if (continueAppOpenCard()) continue;
      game::UI_TermOfUse* terms = layers->GetLayer<game::UI_TermOfUse>();
      termsUp = terms && terms->gameObject()->activeInHierarchy();
      if (termsPicture && !termsUp) break;
      if (terms && terms->gameObject()->activeInHierarchy() && !world.Find("SponsorCard")) {
        if (!termsPicture) play.Picture("01-terms");
        termsPicture = true;
        play.Tap(world.Find(rendertest::PathOf(terms->gameObject()) + "/Window/ButtonAgree"));
        play.Frames(30);
        continue;
      }
      play.Frame();
    }
    ASSERT_TRUE(termsPicture && !termsUp) << "the terms were agreed";
    play.Frames(60);
    play.Picture("02-first-island");

    auto* hud = world.FindObjectOfType<game::UI_InGame>();
    ASSERT_NE(hud, nullptr);
    auto building = [&](int buildingId) -> game::BaseBuilding* {
      for (game::BaseBuilding* b : world.FindObjectsOfType<game::BaseBuilding>(true))
        if (b->id == buildingId) return b;
      return nullptr;
    };
    game::BaseBuilding* home = building(1);
    ASSERT_NE(home, nullptr);
    auto visibleSlot = [&]() -> game::UIBoosterItem* {
      for (const auto& ref : hud->listAllBoosterOnIsland)
        if (game::UIBoosterItem* slot = ref.Get(); slot && slot->gameObject()->activeInHierarchy())
          return slot;
      return nullptr;
    };
    auto runningBooster = [&]() {
      for (int boosterId = 2; boosterId <= 5; ++boosterId)
        if (game::BoosterManager::Instance()->IsThisBoosterActivating(boosterId)) return boosterId;
      return 0;
    };

    int kills = 0;
    double lastReport = -100.0;
    bool builtPicture = false, slotPicture = false;
    int booster = 0;
    const double limit = 60.0 * 12;  // game seconds
    while (world.time().time < limit && booster == 0) {
      if (continueAppOpenCard()) continue;
      auto* revive = layers->GetLayer<game::UI_Revive>();
      if (revive && revive->gameObject()->activeInHierarchy()) {
        play.ReleaseStick();
        if (revive->btnNoThanks->gameObject()->activeInHierarchy())
          play.Tap(revive->btnNoThanks->gameObject());
        play.Frame();
        continue;
      }
      auto* board = dynamic_cast<game::UI_MainBuildingUpgrade*>(
          hud->GetBoard(game::UI_InGame::BoardIndex::MAIN_UPGRADE));
      if (board && board->isShowing) {
        play.Tap(board->btnClose->gameObject());
        continue;
      }
      if (home->level > 0 && !builtPicture) {
        builtPicture = true;
        play.ReleaseStick();
        play.Picture("03-home-base-built");
      }
      if (game::UIBoosterItem* slot = visibleSlot()) {
        if (!slotPicture) {
          slotPicture = true;
          play.ReleaseStick();
          play.Picture("04-booster-slot");
        }
        ASSERT_TRUE(play.Tap(slot->gameObject()));
        auto* ads = dynamic_cast<game::UI_WatchAdsForBooster*>(
            hud->GetBoard(game::UI_InGame::BoardIndex::WATCH_ADS_FOR_BOOSTER));
        ASSERT_NE(ads, nullptr);
        if (!ads->isShowing) continue;  // the crate left the map meanwhile
        play.Picture("05-watch-ad-board");
        play.Tap(ads->btnOnclick->gameObject());
        play.Frames(60 * 2);
        play.Picture("06-sponsor-card");
        for (int i = 0; i < 60 * 12 && !(booster = runningBooster()); ++i) {
          play.Frame();
          if (i % 60 == 0 && std::getenv("SALVAGE_KEEP_PICTURES"))
            play.Picture("card-" + std::to_string(i / 60));
        }
        continue;
      }
      // Bricks for the home base while it is a site, then anything.
      const glm::vec3 at = player->transform()->position();
      const int need = home->level == 0
                           ? home->costToUpgrade->GetValueTypeCurrency(game::CURRENCY_TYPE::BRICK) -
                                 profile->GetCurrentStoreResourceAmount(1, game::CURRENCY_TYPE::BRICK)
                           : 1000;
      if (pack->CarriedAmount(game::CURRENCY_TYPE::BRICK) >= std::min(need, 24) && home->level == 0) {
        play.Steer(FlatTo(at, home->transform()->position() + glm::vec3(0.0f, 0.0f, -3.4f)));
        play.Frames(6);
        continue;
      }
      game::ZombieResource* target = nullptr;
      float best = 1e9f;
      for (game::ZombieResource* z : world.FindObjectsOfType<game::ZombieResource>()) {
        if (z->GetHealth()->isDeath() || z->CurrencyHold != game::CURRENCY_TYPE::BRICK) continue;
        const float d = glm::length(FlatTo(at, z->transform()->position()));
        if (d < best) best = d, target = z;
      }
      if (!target) {
        play.Steer({0.0f, 0.0f});
        play.Frames(6);
        continue;
      }
      play.Steer(best > 1.0f ? FlatTo(at, target->transform()->position()) : glm::vec2(0.0f));
      play.Frames(6);
      if (target->GetHealth()->isDeath()) ++kills;
      if (static_cast<int>(world.time().time) % 60 == 0 && world.time().time - lastReport > 30.0) {
        lastReport = world.time().time;
        std::printf("[ session ] %.0f s: home base level %d, bricks carried %d\n", lastReport, home->level,
                    pack->CarriedAmount(game::CURRENCY_TYPE::BRICK));
        std::fflush(stdout);
        if (std::getenv("SALVAGE_KEEP_PICTURES"))
          play.Picture("at-" + std::to_string(static_cast<int>(lastReport)));
      }
    }
    play.ReleaseStick();
    ASSERT_NE(booster, 0) << "no booster taken in " << world.time().time << " game seconds (" << kills
                          << " kills, home base level " << home->level << ")";
    EXPECT_GE(home->level, 1);

    // Running: its badge on the HUD counts down, its talents are on.
    game::BoosterManager* boosters = game::BoosterManager::Instance();
    auto table = engine::Assets::Load<game::AllBoosterData>("tables/AllBoosterData.json");
    ASSERT_TRUE(table);
    for (const game::BoosterData& row : table->allBooster) {
      if (row.id != booster) continue;
      for (game::BoosterTalent talent : row.allTalent) EXPECT_TRUE(boosters->IsTalentActivating(talent));
    }
    auto* running = world.FindObjectOfType<game::UIBoosterRunning>();
    ASSERT_NE(running, nullptr);
    ASSERT_EQ(running->ShownCount(), 1);
    const std::string first = running->LabelOf(0);
    for (int i = 0; i < 3; ++i) {
      play.Frames(60);
      if (std::getenv("SALVAGE_KEEP_PICTURES")) play.Picture("after-" + std::to_string(i));
    }
    play.Picture("07-booster-running");
    ASSERT_EQ(running->ShownCount(), 1);
    const std::string later = running->LabelOf(0);
    EXPECT_EQ(std::stoi(first) - std::stoi(later), 3) << first << " then " << later;
    std::printf("[ session ] booster %d after %.0f game seconds, %d kills: %s -> %s\n", booster,
                world.time().time, kills, first.c_str(), later.c_str());
    session.Quit();
  }
  if (!std::getenv("SALVAGE_KEEP_PICTURES")) std::filesystem::remove_all(folder);
}

}  // namespace
