// The player's inputs as a headless run applies them: each kind reaches the engine the way the
// front end's devices do, and says when it reached nothing.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "app/PlayerInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiWorld.h"

namespace {

using Kind = app::PlayerInputEvent::Kind;
using Event = app::PlayerInputEvent;

// Each kind goes out through ToString and back through ParseKind, so a kind missing from either
// side fails here.
TEST(PlayerInput, EveryKindHasANameThatReadsBack) {
  for (Kind kind : {Kind::Stick, Kind::PointerDown, Kind::PointerMove, Kind::PointerUp, Kind::Tap, Kind::Back,
                    Kind::Pause, Kind::Focus}) {
    // Starting at Stick makes a ParseKind that returns true without writing fail for the other
    // seven kinds.
    Kind read = Kind::Stick;
    ASSERT_TRUE(app::ParseKind(app::ToString(kind), read)) << app::ToString(kind);
    EXPECT_EQ(read, kind);
  }
  // Back is neither the first kind nor what a failed parse would plausibly write, so finding it
  // still there shows the output was not touched.
  Kind read = Kind::Back;
  EXPECT_FALSE(app::ParseKind("jump", read));
  EXPECT_EQ(read, Kind::Back) << "left alone";
}

class PlayerInputWorld : public ::testing::Test {
 protected:
  // The world is made current and the screen sized before the canvas is built, and one step runs
  // before a test applies its first input.
  PlayerInputWorld() {
    engine::World::SetCurrent(&world);
    engine::Screen::SetSize(1080, 1920);
    engine::GameObject* root = world.CreateGameObject("Canvas");
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* go = world.CreateGameObject("Ok", root->transform());
    // The tests press at 540,960, half of the 1080 by 1920 screen, and count on this rectangle
    // lying there.
    go->AddComponent<engine::RectTransform>()->sizeDelta = {200, 100};
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>()->onClick.Add([this] { ++clicks; });
    world.Step(1.0 / 60.0);
  }
  bool Apply(const app::PlayerInputEvent& e) { return app::ApplyPlayerInput(world, input, e); }

  // The world is declared before the UiWorld that takes it, so it is built first and destroyed
  // last.
  engine::World world;
  engine::UiWorld ui{world};
  engine::InputState input;
  int clicks = 0;
};

TEST_F(PlayerInputWorld, TheStickSteersAndLettingGoCentresIt) {
  ASSERT_TRUE(Apply(Event::Stick({0.0f, 1.0f})));
  EXPECT_GT(input.joystick().y, 0.9f);
  ASSERT_TRUE(Apply(Event::Stick({0.0f, 0.0f})));
  EXPECT_EQ(input.joystick().y, 0.0f);
  // Only x is NaN here; a valid y does not save the event.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(Apply(Event::Stick({nan, 0.5f}))) << "not a number: refused";
}

TEST_F(PlayerInputWorld, TapsAndPointersReachTheButtonUnderThem) {
  EXPECT_TRUE(Apply(Event::Tap("Canvas/Ok")));
  EXPECT_EQ(clicks, 1);
  {
    engine::LogCapture log;
    EXPECT_FALSE(Apply(Event::Tap("Canvas/Missing")));
  }
  // The move of 10 stays inside the button, which reaches 100 to either side of its centre, so
  // press and release land on the same button.
  const glm::vec2 centre(540.0f, 960.0f);
  EXPECT_TRUE(Apply(Event::Pointer(Kind::PointerDown, centre)));
  EXPECT_TRUE(Apply(Event::Pointer(Kind::PointerMove, centre + glm::vec2(10.0f, 0.0f))));
  EXPECT_TRUE(Apply(Event::Pointer(Kind::PointerUp, centre + glm::vec2(10.0f, 0.0f))));
  // One click came from the tap and one from the release; the press and the move add none.
  EXPECT_EQ(clicks, 2) << "down and up over the button is a click";
}

TEST_F(PlayerInputWorld, BackPauseAndFocusGoThroughTheWorld) {
  // This has to run before the subscription below, as the result depends on there being a
  // listener.
  EXPECT_FALSE(Apply(Event::Back())) << "nobody listens";
  int backs = 0;
  auto sub = ui.eventSystem().onBack.Subscribe([&] { ++backs; });
  EXPECT_TRUE(Apply(Event::Back()));
  EXPECT_EQ(backs, 1);

  std::vector<bool> paused, focused;
  auto p = world.onApplicationPause.Subscribe([&](bool on) { paused.push_back(on); });
  auto f = world.onApplicationFocus.Subscribe([&](bool on) { focused.push_back(on); });
  EXPECT_TRUE(Apply(Event::Pause(true)));
  EXPECT_TRUE(Apply(Event::Pause(false)));
  EXPECT_TRUE(Apply(Event::Focus(false)));
  // Each list holds just its own events in order: the focus change adds nothing to the pauses.
  EXPECT_EQ(paused, (std::vector<bool>{true, false}));
  EXPECT_EQ(focused, (std::vector<bool>{false}));
}

}  // namespace
