/*
 * Drives the on-screen stick with made-up pointer events and keys and checks the values it
 * publishes, then checks how overlapping camera zooms hand back the camera and the input. The
 * fixture records each published value in a list, which tests clear between phases to count what a
 * single action sends. Drag events change the stick's stored value at once, but the repeated
 * publishing needs the world to be stepped.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "engine/input/InputState.h"
#include "engine/ui/PointerEventData.h"
#include "game/characters/CameraZoomOver.h"
#include "game/characters/CharacterFixture.h"
#include "game/characters/CharacterMovementController.h"
#include "game/world/GameManager.h"

namespace gametest {
namespace {

using game::CharacterMovementController;

class JoystickTest : public CharacterFixture {
 public:
  JoystickTest() {
    engine::InputState::SetCurrent(&input);
    engine::GameObject* go = world.CreateGameObject("Joystick");
    stick = go->AddComponent<CharacterMovementController>();
    stick->MaxRange = 100.0f;
    knob = world.CreateGameObject("Knob")->transform();
    // The knob and the range are set before Init, so the stick is complete when it starts.
    stick->_knobTransform = knob;
    // In overlay mode the knob moves in the same units as the pointer, so the tests can compare
    // the two directly.
    stick->Init(nullptr, engine::RenderMode::ScreenSpaceOverlay);
    sub = stick->JoystickValue.Subscribe([this](glm::vec2 v) { values.push_back(v); });
  }
  // The input state is a member and dies right after this body, so the global pointer to it is
  // cleared first.
  ~JoystickTest() override { engine::InputState::SetCurrent(nullptr); }

  engine::PointerEventData At(float x, float y) {
    engine::PointerEventData e;
    e.position = glm::vec2(x, y);
    return e;
  }

  engine::InputState input;
  CharacterMovementController* stick = nullptr;
  engine::Transform* knob = nullptr;
  std::vector<glm::vec2> values;
  // Declared after the list its callback writes to, so it is destroyed before that list.
  engine::EventSubscription sub;
};

TEST_F(JoystickTest, InputValueIsTheShareOfMaxRangeWithItsSign) {
  struct Case {
    float v, expected;
  };
  // With a range of 100, -25 gives -0.25; 250 would give 2.5 and is held at 1.
  for (const Case c :
       {Case{0, 0}, Case{50, 0.5f}, Case{-25, -0.25f}, Case{100, 1}, Case{250, 1}, Case{-400, -1}})
    EXPECT_FLOAT_EQ(stick->EvaluateInputValue(c.v), c.expected) << c.v;
}

TEST_F(JoystickTest, DragGivesAValueEveryPhysicsStepWhileHeldAndZeroOnRelease) {
  auto press = At(200, 300);
  stick->OnPointerDown(press);
  // The finger moves 300 but the knob only the allowed 100, from 200 to 300.
  auto drag = At(200 + 300, 300);  // far to the right: the knob stops at MaxRange
  stick->OnDrag(drag);
  EXPECT_FLOAT_EQ(knob->position().x, 300.0f);
  EXPECT_EQ(stick->_joystickValue, glm::vec2(1.0f, 0.0f));
  Step(6);  // 0.1 s: five physics steps
  ASSERT_GE(values.size(), 5u);
  for (const glm::vec2& v : values) EXPECT_EQ(v, glm::vec2(1.0f, 0.0f)) << "holding still keeps walking";

  values.clear();
  auto release = At(500, 300);
  // Both events of a lift arrive, the end of the drag and the release, yet a single zero is sent.
  stick->OnEndDrag(release);
  stick->OnPointerUp(release);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0], glm::vec2(0.0f));
  Step(6);
  EXPECT_EQ(values.size(), 1u) << "nothing while no finger is down";

  stick->HorizontalAxisEnabled = false;
  auto down = At(0, 0);
  stick->OnPointerDown(down);
  // This would read 0.8 if the horizontal axis were on.
  auto sideways = At(80, 0);
  stick->OnDrag(sideways);
  EXPECT_EQ(stick->_joystickValue, glm::vec2(0.0f)) << "no sideways movement";
}

TEST_F(JoystickTest, TheFirstFingerSteersAndOthersLeaveItAlone) {
  auto first = At(200, 300);
  stick->OnPointerDown(first);
  auto steer = At(200, 300 + 100);
  stick->OnDrag(steer);
  ASSERT_EQ(stick->_joystickValue, glm::vec2(0.0f, 1.0f));

  // A second finger on the stick: its press, drag and lift change nothing.
  auto second = At(600, 300);
  // The first finger keeps the default pointer id, so an id of 1 marks this one as another finger.
  second.pointerId = 1;
  stick->OnPointerDown(second);
  // A drag of 100 to the left, which would turn the value to (-1, 0) if this finger were listened
  // to.
  second.position = glm::vec2(600 - 100, 300);
  stick->OnDrag(second);
  stick->OnEndDrag(second);
  stick->OnPointerUp(second);
  EXPECT_EQ(stick->_joystickValue, glm::vec2(0.0f, 1.0f));
  EXPECT_TRUE(stick->isPointingDown);
  EXPECT_FLOAT_EQ(knob->position().y, 400.0f);

  // The first finger lifts: the stick lets go, and the next finger to press steers.
  stick->OnPointerUp(steer);
  // The end of the drag arrives after the release here, the reverse of the earlier test, and the
  // stick must settle at zero either way.
  stick->OnEndDrag(steer);
  EXPECT_FALSE(stick->isPointingDown);
  EXPECT_EQ(stick->_joystickValue, glm::vec2(0.0f));
  auto next = At(100, 100);
  // The same id that was ignored a moment ago steers now, as no other finger holds the stick: 50
  // of 100 gives 0.5.
  next.pointerId = 1;
  stick->OnPointerDown(next);
  next.position = glm::vec2(100 + 50, 100);
  stick->OnDrag(next);
  EXPECT_EQ(stick->_joystickValue, glm::vec2(0.5f, 0.0f));
}

TEST_F(JoystickTest, KeysDriveTheSameValueAndStopWhenLetGo) {
  input.SetKey(engine::InputKey::D, true);
  Step(3);
  ASSERT_FALSE(values.empty());
  EXPECT_EQ(values.back(), glm::vec2(1.0f, 0.0f));
  input.SetKey(engine::InputKey::D, false);
  // Cleared without a step in between, so the one zero counted below comes from the key being let
  // go.
  values.clear();
  Step(6);
  ASSERT_EQ(values.size(), 1u) << "one stop, then silence";
  EXPECT_EQ(values[0], glm::vec2(0.0f));

  stick->isInteractive = false;
  input.SetKey(engine::InputKey::W, true);
  values.clear();
  Step(3);
  EXPECT_TRUE(values.empty()) << "switched off by the gameplay driver";
}

TEST_F(JoystickTest, OverlappingZoomsRestoreTheFirstFollowAndGiveInputBackOnlyAtTheEnd) {
  engine::GameObject* managerObject = world.CreateGameObject("GameManager");
  auto* manager = managerObject->AddComponent<game::GameManager>();
  std::vector<bool> inputs;
  auto inputSub = manager->DelegateActiveInput.Subscribe([&](bool on) { inputs.push_back(on); });

  engine::GameObject* rig = world.CreateGameObject("Rig");
  auto* vcam = rig->AddComponent<engine::VirtualCamera>();
  engine::Transform* player = world.CreateGameObject("Player")->transform();
  vcam->SetFollow(player);
  auto* zoom = rig->AddComponent<game::CameraZoomOver>();
  zoom->mainVirtualCamera = vcam;
  engine::Transform* a = world.CreateGameObject("A")->transform();
  engine::Transform* b = world.CreateGameObject("B")->transform();

  zoom->ZoomToMe(a);
  Step(30);
  // Half a second into the first zoom the second must wait, and the camera stays on the first
  // target.
  zoom->ZoomToMe(b);  // while the first runs
  EXPECT_EQ(vcam->Follow(), a);
  EXPECT_TRUE(game::GameManager::isPausingAttack);
  // 130 frames have now passed, and the first zoom ended at about 120. Each of the two zooms has
  // sent one "off", with no "on" between them.
  Step(100);  // past the first zoom's 2 s
  EXPECT_EQ(vcam->Follow(), b);
  EXPECT_EQ(inputs, (std::vector<bool>{false, false})) << "input stays off between the zooms";
  // Brings the total to 260 frames, past the roughly 240 that two zooms of 2 s take.
  Step(130);
  EXPECT_EQ(vcam->Follow(), player) << "back to the player, not to A";
  EXPECT_EQ(inputs.back(), true);
  EXPECT_FALSE(game::GameManager::isPausingAttack);
  EXPECT_FALSE(zoom->isZooming());
}

}  // namespace
}  // namespace gametest
