// The front end's input layer fed with synthetic window events: no window, no GL.
#include <cmath>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "app/Input.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

using namespace engine;

namespace {

// The fixture sends synthetic key, gamepad, mouse and touch events into app::Input, then reads the
// result from the InputState it was built with or from the event system of the UI. Window and
// framebuffer sizes are equal here, so one screen unit is one pixel.
class InputTest : public rendertest::RenderFixture {
 protected:
  InputTest() { input.SetSizes(kWidth, kHeight, kWidth, kHeight); }

  void Press(int key) { input.OnKey(key, GLFW_PRESS); }
  void Release(int key) { input.OnKey(key, GLFW_RELEASE); }

  // Members are built in declaration order, so the state has to stand above the input that is
  // constructed from it.
  InputState state;
  app::Input input{world, state};
};

// The keys in `held` go down in order and stay down together; x and y are the joystick value
// expected then, with y up.
struct KeyCase {
  const char* name;
  std::vector<int> held;
  float x, y;
};

TEST_F(InputTest, KeysGiveTheValuesAJoystickDragWould) {
  // One over the square root of two: two perpendicular keys give a vector of length 1, not 1.41,
  // so diagonals are no faster.
  constexpr float d = 0.70710678f;
  const KeyCase cases[] = {
      {"nothing", {}, 0, 0},
      {"W", {GLFW_KEY_W}, 0, 1},
      {"S", {GLFW_KEY_S}, 0, -1},
      {"A", {GLFW_KEY_A}, -1, 0},
      {"right arrow", {GLFW_KEY_RIGHT}, 1, 0},
      {"W and D", {GLFW_KEY_W, GLFW_KEY_D}, d, d},
      {"up and left arrows", {GLFW_KEY_UP, GLFW_KEY_LEFT}, -d, d},
      {"A and D cancel", {GLFW_KEY_A, GLFW_KEY_D}, 0, 0},
      {"S with the down arrow", {GLFW_KEY_S, GLFW_KEY_DOWN}, 0, -1},
      {"other keys do nothing", {GLFW_KEY_Q, GLFW_KEY_1}, 0, 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The keys of a case are not released, so without this they would still count in the next one.
    state.Clear();
    for (int key : c.held) Press(key);
    const JoystickInput j = state.joystick();
    EXPECT_NEAR(j.x, c.x, 1e-5f);
    EXPECT_NEAR(j.y, c.y, 1e-5f);
    // The tolerance leaves room for float rounding on the diagonals.
    EXPECT_LE(j.magnitude(), 1.0f + 1e-5f);
  }
  // Two keys for one direction: letting go of one keeps it; repeats change nothing.
  state.Clear();
  Press(GLFW_KEY_W);
  Press(GLFW_KEY_UP);
  Release(GLFW_KEY_W);
  input.OnKey(GLFW_KEY_UP, GLFW_REPEAT);
  EXPECT_EQ(state.joystick(), (JoystickInput{0, 1}));
  Release(GLFW_KEY_UP);
  EXPECT_FALSE(state.joystick().isActive());
}

struct StickCase {
  const char* name;
  float x, y;  // as GLFW gives them: y down
  float jx, jy;
};

// The expected values fit a dead zone of 0.2 with the rest stretched to the full range: 0.6 gives
// (0.6 - 0.2) / (1 - 0.2) = 0.5, while (0.1, 0.12) has length 0.16 and gives zero. The corner (1,
// 1) has length 1.41, is cut to 1 and has its y flipped. A NaN axis counts as centred.
TEST_F(InputTest, GamepadStickHasADeadZoneAndStaysInTheDisc) {
  constexpr float d = 0.70710678f;
  const StickCase cases[] = {
      {"centre", 0, 0, 0, 0},
      {"inside the dead zone", 0.1f, 0.12f, 0, 0},
      {"pushed forward", 0, -1, 0, 1},
      {"right", 1, 0, 1, 0},
      {"half way past the dead zone", 0.6f, 0, 0.5f, 0},
      {"corner, clamped to the rim", 1, 1, d, -d},
      {"bad value", std::nanf(""), 0, 0, 0},
  };
  for (const StickCase& c : cases) {
    SCOPED_TRACE(c.name);
    input.SetGamepad(true, c.x, c.y);
    const JoystickInput j = state.joystick();
    EXPECT_NEAR(j.x, c.jx, 1e-5f);
    EXPECT_NEAR(j.y, c.jy, 1e-5f);
  }
  input.SetGamepad(true, 1, 0);
  Press(GLFW_KEY_W);
  // The stick is still fully right, so a sum of both sources would show here as a diagonal.
  EXPECT_EQ(state.joystick(), (JoystickInput{0, 1})) << "keys win over the stick";
  Release(GLFW_KEY_W);
  // The axes still say fully right; the disconnected flag alone has to centre the stick.
  input.SetGamepad(false, 1, 0);
  EXPECT_FALSE(state.joystick().isActive()) << "an unplugged pad centres";
}

// The base constructor sets equal sizes first and this class replaces them, so a mix-up of screen
// units and pixels shows as a factor of two.
class PointerTest : public InputTest {
 protected:
  // A high-DPI window: 200 x 400 screen units, 400 x 800 framebuffer pixels.
  PointerTest() { input.SetSizes(kWidth / 2, kHeight / 2, kWidth, kHeight); }

  // A 200 x 100 button at a canvas position that counts its clicks.
  void MakeButton(glm::vec2 canvasPosition) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Button", canvas, {200, 100}, canvasPosition);
    image->gameObject()->AddComponent<Button>()->onClick.Add([this] { ++clicks; });
    world.Step(1.0 / 60.0);
  }
  // Window coordinates (top-left origin, screen units) of a canvas point.
  glm::dvec2 WindowPoint(glm::vec2 canvasPoint) const {
    const float s = kWidth / 1080.0f;  // the default scaler matches the reference width
    // Canvas points count from the centre with y up. For (300, -500) the scale 400 / 1080 gives
    // pixel (311.1, 214.8), and halving and flipping y gives window point (155.6, 292.6).
    const glm::vec2 pixels(kWidth / 2 + canvasPoint.x * s, kHeight / 2 + canvasPoint.y * s);
    return {pixels.x / 2.0, (kHeight - pixels.y) / 2.0};
  }
  void Click(glm::dvec2 at) {
    input.OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, at.x, at.y);
    input.OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, at.x, at.y);
  }

  int clicks = 0;
};

TEST_F(PointerTest, WindowPointsBecomeFramebufferPixelsFromTheBottomLeft) {
  EXPECT_EQ(input.ToScreen(0, 0), glm::vec2(0, kHeight));
  // Doubled to pixels and then flipped: y is 800 - 200 = 600.
  EXPECT_EQ(input.ToScreen(100, 100), glm::vec2(200, kHeight - 200));
  EXPECT_EQ(input.ToScreen(200, 400), glm::vec2(kWidth, 0));
}

TEST_F(PointerTest, MouseClicksTheButtonAtItsCanvasPosition) {
  MakeButton({300, -500});
  Click(WindowPoint({300, -500}));
  EXPECT_EQ(clicks, 1);
  // The button covers x 200 to 400 and y -550 to -450, so (385, -455) is just inside and y -440
  // below is just outside.
  Click(WindowPoint({290 + 95, -500 + 45}));  // inside, near the upper-right corner
  EXPECT_EQ(clicks, 2);
  Click(WindowPoint({300, -500 + 60}));  // just above it
  Click(WindowPoint({-300, -500}));      // mirrored: nothing there
  EXPECT_EQ(clicks, 2);
  // Other buttons of the mouse are not the pointer.
  const glm::dvec2 at = WindowPoint({300, -500});
  input.OnMouseButton(GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS, at.x, at.y);
  input.OnMouseButton(GLFW_MOUSE_BUTTON_RIGHT, GLFW_RELEASE, at.x, at.y);
  EXPECT_EQ(clicks, 2);
}

TEST_F(PointerTest, DragOffTheButtonOrLosingFocusClicksNothing) {
  MakeButton({0, 0});
  const glm::dvec2 centre = WindowPoint({0, 0});
  input.OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, centre.x, centre.y);
  EXPECT_TRUE(input.pointerDown());
  // Ten moves of 10 screen units make 200 pixels, or 540 canvas units, far past the button's half
  // width of 100.
  for (int i = 1; i <= 10; ++i) input.OnCursor(centre.x + 10.0 * i, centre.y);
  input.OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, centre.x + 100, centre.y);
  EXPECT_EQ(clicks, 0);

  // D gets no release event, so the centred joystick at the end can only come from the focus loss.
  Press(GLFW_KEY_D);
  input.OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, centre.x, centre.y);
  input.OnFocus(false);
  // The release lands on the button, yet the press was already dropped with the focus, so no click
  // follows.
  input.OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, centre.x, centre.y);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(input.pointerDown());
  EXPECT_FALSE(state.joystick().isActive()) << "keys are released with the focus";
}

// The numbers 701 to 704 are arbitrary touch ids; pointerOf maps each to a small pointer id, or to
// -1 once the finger is gone.
TEST_F(PointerTest, EachFingerIsItsOwnPointerAndTheFirstIsPointerZero) {
  MakeButton({300, -500});
  EventSystem& events = ui.eventSystem();
  const glm::dvec2 button = WindowPoint({300, -500});
  const glm::dvec2 elsewhere = WindowPoint({-300, 200});

  // The first finger holds pointer 0; a second one taps the button as pointer 1.
  input.OnTouchDown(701, elsewhere.x, elsewhere.y);
  EXPECT_EQ(input.pointerOf(701), 0);
  input.OnTouchDown(702, button.x, button.y);
  EXPECT_EQ(input.pointerOf(702), 1);
  input.OnTouchUp(702, button.x, button.y);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(input.pointerOf(702), -1);
  ASSERT_NE(events.pointer(0), nullptr);
  EXPECT_TRUE(events.pointer(0)->pressed) << "the first finger is still down";

  // The mouse cannot take pointer 0 from a finger; a freed id is taken again.
  input.OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, button.x, button.y);
  // pointerDown speaks for the mouse, whose press was refused while finger 701 holds pointer 0.
  EXPECT_FALSE(input.pointerDown());
  input.OnTouchDown(703, button.x, button.y);
  EXPECT_EQ(input.pointerOf(703), 1);
  input.OnTouchUp(701, elsewhere.x, elsewhere.y);
  input.OnTouchDown(704, elsewhere.x, elsewhere.y);
  // Finger 703 still holds pointer 1, so the new finger gets the freed 0 rather than 2.
  EXPECT_EQ(input.pointerOf(704), 0);

  // A cancelled touch lets go of every finger without a click.
  input.OnTouchCancel();
  EXPECT_EQ(input.pointerOf(703), -1);
  EXPECT_EQ(input.pointerOf(704), -1);
  input.OnTouchUp(703, button.x, button.y);
  // The one click is from finger 702; the late release of 703 over the button adds none.
  EXPECT_EQ(clicks, 1);
  // Either outcome passes: the event system may have dropped pointer 1 or kept it unpressed.
  EXPECT_FALSE(events.pointer(1) && events.pointer(1)->pressed);
}

TEST_F(InputTest, EscapeIsTheBackKeyAndFunctionKeysAreWindowCommands) {
  int backs = 0;
  ui.eventSystem().onBack.Add([&] { ++backs; });
  EXPECT_EQ(input.OnKey(GLFW_KEY_ESCAPE, GLFW_PRESS), app::Input::Command::Back);
  // Holding the key down must not go back again, so just the first press counts.
  EXPECT_EQ(input.OnKey(GLFW_KEY_ESCAPE, GLFW_REPEAT), app::Input::Command::None);
  EXPECT_EQ(input.OnKey(GLFW_KEY_ESCAPE, GLFW_RELEASE), app::Input::Command::None);
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(input.OnKey(GLFW_KEY_F11, GLFW_PRESS), app::Input::Command::ToggleFullscreen);
  EXPECT_EQ(input.OnKey(GLFW_KEY_F12, GLFW_PRESS), app::Input::Command::Screenshot);
  EXPECT_EQ(input.OnKey(GLFW_KEY_F12, GLFW_RELEASE), app::Input::Command::None);
}

}  // namespace
