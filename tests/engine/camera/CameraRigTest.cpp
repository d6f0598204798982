/*
 * Tests how virtual cameras drive the real one. A brain on the main camera picks the enabled
 * virtual camera of highest priority and moves position and field of view towards it, by cut or
 * timed blend. A state-driven rig takes part as a single virtual camera, choosing and blending
 * among its own children by animator state or bool parameter. Tests step the world at 60 fps and
 * compare the picture with hand-computed points, counting one extra frame for the switch itself,
 * which still shows the old view.
 */
#include <memory>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraTypes.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/JsonReader.h"
#include "engine/data/Reflection.h"

namespace {

using namespace engine;

void Step(World& world, int frames) {
  for (int i = 0; i < frames; ++i) world.Step(1.0 / 60.0);
}

void ExpectAt(const Transform* t, const glm::vec3& p, float tolerance = 1e-4f) {
  EXPECT_NEAR(t->position().x, p.x, tolerance);
  EXPECT_NEAR(t->position().y, p.y, tolerance);
  EXPECT_NEAR(t->position().z, p.z, tolerance);
}

class CameraRigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* go = world.CreateGameObject("Main Camera");
    go->SetTag("MainCamera");
    camera = go->AddComponent<Camera>();
    brain = go->AddComponent<CameraBrain>();
    // One second is 60 frames, which sets the frame counts in the tests that leave this default in
    // place.
    brain->defaultBlend = {CameraBlendStyle::EaseInOut, 1.0f};
  }

  // A camera made here stays where it is put until a test or a rig gives it a follow target, so
  // its position and field of view show which camera is live.
  VirtualCamera* MakeStill(const char* name, const glm::vec3& at, int priority, float fov = 60.0f,
                           Transform* parent = nullptr) {
    GameObject* go = world.CreateGameObject(name, parent);
    go->transform()->SetPosition(at);
    auto* vcam = go->AddComponent<VirtualCamera>();
    vcam->priority = priority;
    vcam->fieldOfView = fov;
    return vcam;
  }

  World world;
  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
};

TEST_F(CameraRigTest, CutsToTheFirstCameraAndBlendsEasedOverTheBlendTime) {
  auto* a = MakeStill("A", {0, 0, 0}, 10, 40.0f);
  auto* b = MakeStill("B", {10, 0, 0}, 5, 80.0f);
  Step(world, 1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  ExpectAt(camera->transform(), {0, 0, 0});
  EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);

  b->priority = 20;
  Step(world, 1);  // the frame of the switch still shows A
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  EXPECT_TRUE(brain->IsBlending());
  ExpectAt(camera->transform(), {0, 0, 0});
  Step(world, 15);  // a quarter of the way in time: smoothstep(0.25) = 0.15625
  ExpectAt(camera->transform(), {1.5625f, 0, 0}, 1e-3f);
  Step(world, 15);  // half way: half way
  ExpectAt(camera->transform(), {5, 0, 0}, 1e-3f);
  // Field of view blends with the same weight as position: half way from 40 to 80 is 60.
  EXPECT_NEAR(camera->fieldOfView, 60.0f, 1e-2f);
  // 15 + 15 + 29 = 59 frames since the switch, one short of the full second, so the blend must
  // still be running.
  Step(world, 29);
  EXPECT_TRUE(brain->IsBlending());
  Step(world, 1);  // 1 s after the switch
  EXPECT_FALSE(brain->IsBlending());
  ExpectAt(camera->transform(), {10, 0, 0});
  EXPECT_FLOAT_EQ(camera->fieldOfView, 80.0f);
}

TEST_F(CameraRigTest, CustomBlendsByNameAndTiesGoToTheLatest) {
  auto* a = MakeStill("A", {0, 0, 0}, 10);
  Step(world, 1);
  brain->customBlends = {{"A", "B", {CameraBlendStyle::Linear, 0.5f}},
                         {"*", "C", {CameraBlendStyle::Cut, 0.0f}}};
  auto* b = MakeStill("B", {10, 0, 0}, 10);  // same priority, enabled later: wins
  Step(world, 1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  // 15 frames are 0.25 s. Linear gives exactly half here, and the eased 1 s default would give
  // only 1.5625, so the custom entry must be in use.
  Step(world, 15);  // linear, half of 0.5 s
  ExpectAt(camera->transform(), {5, 0, 0}, 1e-3f);
  Step(world, 15);
  ExpectAt(camera->transform(), {10, 0, 0});

  MakeStill("C", {0, 0, 30}, 10);
  Step(world, 1);  // cut
  ExpectAt(camera->transform(), {0, 0, 30});

  // Priorities are equal, so moving A to the top makes it count as the latest. 31 frames are the
  // switch frame plus half of the 1 s blend, which puts z half way from 30 to 0.
  a->MoveToTopOfPrioritySubqueue();  // C → A falls back to the 1 s default
  Step(world, 31);
  ExpectAt(camera->transform(), {0, 0, 15}, 1e-3f);
}

TEST_F(CameraRigTest, InterruptedBlendStartsFromThePictureAndALostCameraDoesNotBreakIt) {
  MakeStill("A", {0, 0, 0}, 10);
  Step(world, 1);
  auto* b = MakeStill("B", {10, 0, 0}, 20);
  Step(world, 31);  // half way to B
  ExpectAt(camera->transform(), {5, 0, 0}, 1e-3f);
  // With B gone there is no camera left to blend from, so the new blend has to start from the
  // stored picture at x = 5. Starting from B's own place would make the view jump to 10.
  Destroy(b->gameObject());  // back to A, from where the camera is now
  Step(world, 1);
  ExpectAt(camera->transform(), {5, 0, 0}, 1e-3f);
  Step(world, 30);
  // Half of the new 1 s blend from 5 to 0 is 2.5.
  ExpectAt(camera->transform(), {2.5f, 0, 0}, 1e-3f);
  Step(world, 30);
  ExpectAt(camera->transform(), {0, 0, 0});
}

TEST_F(CameraRigTest, FollowOffsetDampingAndChangingTheFollowTarget) {
  GameObject* player = world.CreateGameObject("Player");
  GameObject* boat = world.CreateGameObject("Boat");
  boat->transform()->SetPosition({100, 0, 0});
  auto* follow = MakeStill("Follow", {0, 0, 0}, 10);
  follow->SetFollow(player->transform());
  follow->followOffset = {0, 8, -6};
  follow->SetLookAt(player->transform());
  Step(world, 1);
  ExpectAt(camera->transform(), {0, 8, -6});
  // The camera sits at (0, 8, -6) and looks at the origin, so its view direction is the negated
  // offset; a dot product of 1 between unit vectors means they agree.
  glm::vec3 towards = glm::normalize(glm::vec3(0, -8, 6));
  EXPECT_NEAR(glm::dot(camera->transform()->forward(), towards), 1.0f, 1e-5f);

  player->transform()->SetPosition({2, 0, 0});
  Step(world, 1);  // no damping: right there
  ExpectAt(camera->transform(), {2, 8, -6});

  follow->damping = {1, 0, 0};  // x closes 99% of a gap in 1 s
  // The virtual camera is reached through the tagged main camera and its brain, not the local
  // pointer, so this also checks that lookup path.
  Camera::main()->GetComponent<CameraBrain>()->ActiveVirtualCamera()->SetFollow(boat->transform());
  EXPECT_EQ(follow->Follow(), boat->transform());
  Step(world, 60);
  // The gap in x is 100 - 2 = 98. After 1 s one percent remains, 0.98, so the camera is at about
  // 99.02. Height has no damping and stays at 8.
  EXPECT_NEAR(camera->transform()->position().x, 100.0f - 98.0f * 0.01f, 1e-2f);
  EXPECT_NEAR(camera->transform()->position().y, 8.0f, 1e-4f);

  follow->bindingMode = CameraBindingMode::LockToTarget;  // the offset turns with the target
  follow->damping = glm::vec3(0.0f);
  boat->transform()->SetEulerAngles({0, 90, 0});
  Step(world, 1);
  // A yaw of 90 degrees turns the offset (0, 8, -6) into (-6, 8, 0), so the camera ends up at x =
  // 94.
  ExpectAt(camera->transform(), {100 - 6, 8, 0}, 1e-3f);
}

// The game's normal / zoom / skin-shop views, switched by the animator bools "IsZoom" and "IsSkin".
constexpr const char* kViewController = R"({
  "parameters": [{"name": "IsZoom", "type": "bool"}, {"name": "IsSkin", "type": "bool"}],
  "defaultState": "Normal",
  "states": [
    {"name": "Normal", "loop": true},
    {"name": "Zoom", "loop": true, "transitions": [
      {"to": "Normal", "conditions": [{"parameter": "IsZoom", "mode": "false"}]}]},
    {"name": "Skin", "loop": true, "transitions": [
      {"to": "Normal", "conditions": [{"parameter": "IsSkin", "mode": "false"}]}]}
  ],
  "anyStateTransitions": [
    {"to": "Skin", "conditions": [{"parameter": "IsSkin", "mode": "true"}], "canTransitionToSelf": false},
    {"to": "Zoom", "conditions": [{"parameter": "IsZoom", "mode": "true"}, {"parameter": "IsSkin", "mode": "false"}],
     "canTransitionToSelf": false}
  ]
})";

// Builds a rig with an animator, a state-driven camera and three child cameras. The instructions
// are left empty so that a test can choose states or parameters as the selector.
class StateDrivenCameraTest : public CameraRigTest {
 protected:
  void SetUp() override {
    CameraRigTest::SetUp();
    auto controller = AnimatorController::Parse(kViewController, "CameraViews.json");
    ASSERT_NE(controller, nullptr);
    GameObject* rig = world.CreateGameObject("CameraStates");
    animator = rig->AddComponent<Animator>();
    animator->SetController(controller);
    states = rig->AddComponent<StateDrivenCamera>();
    states->_animatedTarget = animator;
    player = world.CreateGameObject("Player")->transform();
    states->SetFollow(player);
    normal = MakeStill("NormalCam", {0, 0, 0}, 10, 60.0f, rig->transform());
    zoom = MakeStill("ZoomCam", {0, 0, 0}, 10, 30.0f, rig->transform());
    skin = MakeStill("SkinCam", {0, 0, 0}, 10, 50.0f, rig->transform());
    // The children have no follow target of their own and use the rig's, so these offsets are
    // relative to the player and tell the three views apart.
    normal->followOffset = {0, 20, -20};
    zoom->followOffset = {0, 6, -6};
    skin->followOffset = {0, 2, 4};
    states->defaultBlend = {CameraBlendStyle::EaseInOut, 1.0f};
    states->customBlends = {{"NormalCam", "ZoomCam", {CameraBlendStyle::Linear, 0.5f}}};
    // A top-level camera of lower priority, to show the rig's children do not compete on their own.
    MakeStill("Intro", {50, 50, 50}, 1);
  }

  // Each entry pairs an animator state with a child; the empty middle field means no bool
  // parameter is asked for.
  void UseStates() {
    states->instructions = {{"Normal", "", normal}, {"Zoom", "", zoom}, {"Skin", "", skin}};
  }

  Animator* animator = nullptr;
  StateDrivenCamera* states = nullptr;
  Transform* player = nullptr;
  VirtualCamera* normal = nullptr;
  VirtualCamera* zoom = nullptr;
  VirtualCamera* skin = nullptr;
};

TEST_F(StateDrivenCameraTest, AnimatorStatesPickTheChildWithPerPairBlendTimes) {
  UseStates();
  Step(world, 1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), states);
  EXPECT_EQ(states->LiveChild(), normal);
  EXPECT_EQ(normal->Follow(), player);  // inherited from the rig
  ExpectAt(camera->transform(), {0, 20, -20});

  animator->SetBool("IsZoom", true);
  Step(world, 1);  // the animator goes to Zoom in this frame; the rig starts blending in it
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Zoom"));
  EXPECT_EQ(states->LiveChild(), zoom);
  EXPECT_TRUE(states->IsBlending());
  Step(world, 15);  // linear, half of NormalCam → ZoomCam's 0.5 s
  // Half way between the offsets (0, 20, -20) and (0, 6, -6) is (0, 13, -13), and between the
  // fields of view 60 and 30 it is 45.
  ExpectAt(camera->transform(), {0, 13, -13}, 1e-3f);
  EXPECT_NEAR(camera->fieldOfView, 45.0f, 1e-2f);
  Step(world, 15);
  ExpectAt(camera->transform(), {0, 6, -6});

  // IsZoom is still true, but the any-state transition to Zoom also needs IsSkin to be false, so
  // the two cannot compete. 61 frames cover the switch and the whole 1 s blend.
  animator->SetBool("IsSkin", true);  // Skin wins over Zoom; ZoomCam → SkinCam uses the 1 s default
  Step(world, 61);
  EXPECT_EQ(states->LiveChild(), skin);
  ExpectAt(camera->transform(), {0, 2, 4});

  animator->SetBool("IsSkin", false);
  // Both bools are cleared before the next step; if IsZoom stayed true, the any-state transition
  // would take the animator to Zoom again and not leave it in Normal.
  animator->SetBool("IsZoom", false);
  Step(world, 61);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Normal"));
  ExpectAt(camera->transform(), {0, 20, -20});

  player->SetPosition({5, 0, 0});  // moving the rig's follow target moves the view
  Step(world, 1);
  ExpectAt(camera->transform(), {5, 20, -20});
}

TEST_F(StateDrivenCameraTest, BoolParametersCanPickTheChildDirectly) {
  // Entries are tried in order and the first one that holds and has a usable camera wins. The last
  // has no condition and serves as the fallback; placed first, it would hide the others.
  states->instructions = {{"", "IsSkin", skin}, {"", "IsZoom", zoom}, {"", "", normal}};
  // Cuts put the view in place within a single step, so the position can be checked without
  // waiting for a blend.
  states->defaultBlend = {CameraBlendStyle::Cut, 0.0f};
  states->customBlends.clear();
  Step(world, 1);
  EXPECT_EQ(states->LiveChild(), normal);
  animator->SetBool("IsZoom", true);
  Step(world, 1);
  EXPECT_EQ(states->LiveChild(), zoom);
  ExpectAt(camera->transform(), {0, 6, -6});
  animator->SetBool("IsSkin", true);
  Step(world, 1);
  EXPECT_EQ(states->LiveChild(), skin);
  skin->gameObject()->SetActive(false);  // an unusable camera is passed over
  // IsSkin is still true, so its entry is skipped only because its camera is inactive; IsZoom is
  // true as well and comes next in the list.
  Step(world, 1);
  EXPECT_EQ(states->LiveChild(), zoom);
}

TEST_F(CameraRigTest, BlendsAndInstructionsReadFromData) {
  RegisterCameraTypes();
  JsonReader reader("scenes/Island.json");
  ASSERT_TRUE(TypeRegistry::Of(brain)->ReadFields(brain, nlohmann::json::parse(R"({
      "defaultBlend": {"style": "Linear", "time": 0.75},
      "customBlends": [{"from": "*", "to": "ZoomCam", "blend": {"style": "Cut"}}]})"),
                                                  reader))
      << reader.error();
  EXPECT_EQ(brain->defaultBlend.style, CameraBlendStyle::Linear);
  EXPECT_FLOAT_EQ(brain->defaultBlend.time, 0.75f);
  ASSERT_EQ(brain->customBlends.size(), 1u);
  // The default read above is Linear, so getting Cut shows that the wildcard entry matched and the
  // fallback was not used.
  EXPECT_EQ(FindCameraBlend(brain->customBlends, "NormalCam", "ZoomCam", brain->defaultBlend).style,
            CameraBlendStyle::Cut);

  auto* states = world.CreateGameObject("Rig")->AddComponent<StateDrivenCamera>();
  ASSERT_TRUE(TypeRegistry::Of(states)->ReadFields(
      states,
      nlohmann::json::parse(
          R"({"priority": 12, "instructions": [{"state": "Zoom"}, {"parameter": "IsSkin"}]})"),
      reader))
      << reader.error();
  EXPECT_EQ(states->priority, 12);
  // Both entries leave out most of their keys, and the read still accepts them and keeps their
  // order.
  ASSERT_EQ(states->instructions.size(), 2u);
  EXPECT_EQ(states->instructions[1].parameter, "IsSkin");
}

}  // namespace
