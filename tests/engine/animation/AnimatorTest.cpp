/*
 * Steps a world in frames of 1/60 s and checks which state an animator is in, how far its clip has
 * run and which events reached its receivers. The fixture tests share one controller loaded from
 * data, so their frame counts depend on the clip lengths, exit times and events stored there. The
 * other tests parse small controllers inline, with the numbers next to the expectations. Event
 * receivers log the frame on which each event arrived, which ties events to transitions exactly.
 * Two table-driven suites cover the comparison modes of conditions and the messages for refused
 * controller documents.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestNames.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimationTestSupport.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/JsonReader.h"
#include "engine/data/Reflection.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using enginetest::EventLog;
using enginetest::StepFrames;

// An animator playing data/animators/Test.json, with an event log on a child (the model).
class AnimatorTest : public ::testing::Test {
 protected:
  // Setting the controller enters its default state at once: the tests read "Spawn" before any
  // frame has been stepped. The log sits on a child rather than on the animator's own object, so
  // the fixture tests also depend on events travelling down the hierarchy.
  void SetUp() override {
    controller = enginetest::LoadTestController();
    ASSERT_NE(controller, nullptr);
    go = world.CreateGameObject("Zombie");
    animator = go->AddComponent<Animator>();
    animator->SetController(controller);
    model = world.CreateGameObject("Model", go->transform());
    log = model->AddComponent<EventLog>();
  }

  // During a cross-fade this still names the state being left; the state being entered is read
  // through GetNextAnimatorStateInfo.
  std::string State() const { return animator->GetCurrentAnimatorStateInfo().name; }
  // Leaves the spawn state (0.5 s, then Idle).
  void SkipSpawn() {
    // 30 frames of 1/60 s make up the 0.5 s clip. The clip's end event arrives on that last frame,
    // so the log is cleared afterwards and a test then counts the events it caused itself.
    StepFrames(world, 30);
    // A failed ASSERT returns from this helper alone. The calling test is marked as failed but
    // runs on, with the log not cleared.
    ASSERT_EQ(State(), "Idle");
    log->events.clear();
  }

  // The world owns the objects behind the raw pointers below. It is declared first and so
  // destroyed last, after the test's own reference to the controller is gone.
  engine::World world;
  std::shared_ptr<AnimatorController> controller;
  engine::GameObject* go = nullptr;
  engine::GameObject* model = nullptr;
  Animator* animator = nullptr;
  EventLog* log = nullptr;
};

// FNV-1a XORs a byte in first and then multiplies by 16777619, modulo 2^32, so "a" hashes to
// (2166136261 ^ 0x61) * 16777619. The result is kept as a signed int: 0xe40c292c has its top bit
// set and comes out negative, so a negative hash is an ordinary value and can't serve as an error
// mark.
TEST(AnimatorHash, IsThirtyTwoBitFnv1a) {
  // Pinned: saved hashes and data files rely on these values on every platform.
  EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
  EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
  EXPECT_EQ(Animator::StringToHash("foobar"), static_cast<int>(0xbf9cf968u));
  EXPECT_NE(Animator::StringToHash("IsZoom"), Animator::StringToHash("IsSkin"));
}

TEST_F(AnimatorTest, TestControllerLoadsWithoutComplaints) {
  // The fixture has already loaded this controller once in SetUp, before any capture existed, so
  // it is loaded again here to see what the loader logs.
  engine::LogCapture capture;
  auto again = enginetest::LoadTestController();
  ASSERT_NE(again, nullptr);
  // The streamed message is evaluated only if the check fails, and then there is a first record to
  // read; on an empty list front() would be undefined.
  EXPECT_TRUE(capture.Records().empty()) << capture.Records().front().message;
  EXPECT_EQ(again->name(), "Test");
  EXPECT_EQ(again->states().size(), 6u);
  // The default state is stored as an index into the state list, not as a name.
  EXPECT_EQ(again->states()[static_cast<size_t>(again->defaultState())].name, "Spawn");
  EXPECT_EQ(State(), "Spawn");
  // IsName also accepts the name qualified by its layer, while the name field holds the bare state
  // name.
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Base Layer.Spawn"));
}

// Frame numbers start at 1 on a new world, so 29 steps reach 29/60 = 0.483 s, just short of the
// end. Step 30 reaches 0.5 s, where the clip's end event and the exit transition fall together.
// The event must still be delivered although the state is left on that same frame.
TEST_F(AnimatorTest, ExitTimeLeavesOnTheFrameTheClipEndsAndFiresItsEndEvent) {
  StepFrames(world, 29);
  EXPECT_EQ(State(), "Spawn");
  EXPECT_TRUE(log->events.empty());
  StepFrames(world, 1);  // frame 30: 0.5 s, the end of the 0.5 s clip
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(log->FramesOf("SpawnDone"), (std::vector<int64_t>{30}));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsTag("Ground"));
}

// A trigger is a flag and not a counter, so setting it by name and again by hash leaves one
// pending request. Taking the transition clears it, which GetBool shows because it can read
// triggers as well.
TEST_F(AnimatorTest, TriggerSetTwiceFiresOneTransitionAndIsConsumed) {
  SkipSpawn();
  animator->SetTrigger("Attack");
  animator->SetTrigger(Animator::StringToHash("Attack"));
  StepFrames(world, 1);
  EXPECT_EQ(State(), "Attack");
  EXPECT_FALSE(animator->GetBool("Attack"));  // consumed by the transition
  // The frame that enters Attack leaves its time at 0, so the 0.6 s clip needs 36 further frames
  // (36/60 = 0.6).
  StepFrames(world, 36);                      // the 0.6 s clip plays out once
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(log->FramesOf("Attack").size(), 1u);
  // One more second of frames would show a second attack if the repeated SetTrigger had been
  // queued.
  StepFrames(world, 60);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, ResetTriggerCancelsAndUnusedTriggersStaySet) {
  SkipSpawn();
  animator->SetTrigger("Attack");
  animator->ResetTrigger("Attack");
  // No frame ran between setting and resetting the trigger, so no transition had a chance to see
  // it.
  StepFrames(world, 5);
  EXPECT_EQ(State(), "Idle");

  // No transition out of Die tests "Attack": it waits, set, until something consumes or resets it.
  animator->SetTrigger("Die");
  StepFrames(world, 1);
  ASSERT_EQ(State(), "Die");
  animator->SetTrigger("Attack");
  // Two seconds without a matching transition: a trigger has no timeout and doesn't lapse at the
  // end of a frame.
  StepFrames(world, 120);
  EXPECT_TRUE(animator->GetBool("Attack"));
  EXPECT_EQ(State(), "Die");
}

TEST_F(AnimatorTest, AnyStateTransitionsHonourCanTransitionToSelf) {
  SkipSpawn();
  animator->SetTrigger("Die");
  StepFrames(world, 30);
  ASSERT_EQ(State(), "Die");
  // The time within the clip tells a clip that goes on from one that was restarted, since the
  // state name is "Die" in both cases.
  float before = animator->GetCurrentAnimatorStateInfo().normalizedTime;
  animator->SetTrigger("Die");  // Die → Die is not allowed: the clip goes on, the trigger waits
  StepFrames(world, 1);
  EXPECT_EQ(State(), "Die");
  EXPECT_GT(animator->GetCurrentAnimatorStateInfo().normalizedTime, before);
  EXPECT_TRUE(animator->GetBool("Die"));
  // A restart would play the end of the clip a second time and log DieDone twice.
  StepFrames(world, 60);
  EXPECT_EQ(log->FramesOf("DieDone").size(), 1u);

  animator->ResetTrigger("Die");  // else it would take the next state straight back to Die
  animator->SetTrigger("Spawn");  // Spawn may restart itself
  // Ten frames are enough to be in Spawn with its time above 0, yet fewer than the 30 after which
  // it would leave for Idle.
  StepFrames(world, 10);
  ASSERT_EQ(State(), "Spawn");
  animator->SetTrigger("Spawn");
  StepFrames(world, 1);
  EXPECT_EQ(State(), "Spawn");
  // The restart happened on this frame, and a state entered by a transition starts at exactly 0
  // without advancing until the next one.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
}

// Checks that an exit time is a moment and not an open window. Conditions are tested on the frame
// that crosses it; if they fail there, making them true later in the same pass has no effect.
TEST_F(AnimatorTest, ExitTimeBelowOneWaitsForTheNextLoopWhenConditionsFailAtIt) {
  SkipSpawn();
  animator->SetTrigger("Attack");
  StepFrames(world, 1);
  ASSERT_EQ(State(), "Attack");
  // Attack → Attack2 needs Combo > 0 at 0.8 of the clip (frame 29 of 0.6 s); Combo set after that
  // is too late, and the clip ends into Idle.
  StepFrames(world, 30);
  // The crossing at 0.8 × 0.6 = 0.48 s was on frame 29 with Combo at 0, and 30 frames have now
  // passed. The next 6 bring the total to 36, which is 0.6 s, where the clip ends into Idle.
  animator->SetInt("Combo", 1);
  StepFrames(world, 6);
  EXPECT_EQ(State(), "Idle");

  // Combo is still 1 from above, so this time the condition holds at the crossing. After 28 frames
  // the clip is at 0.4667 s, just before 0.48 s, and the state must not have changed yet.
  animator->SetTrigger("Attack");
  StepFrames(world, 1);
  StepFrames(world, 28);
  EXPECT_EQ(State(), "Attack");
  StepFrames(world, 1);  // 29 frames = 0.4833 s ≥ 0.8 × 0.6 s
  EXPECT_EQ(State(), "Attack2");
}

TEST_F(AnimatorTest, SpeedParameterScalesTheClipAndItsEvents) {
  SkipSpawn();
  animator->SetFloat("Speed", 1.0f);  // Run would fall back to Idle at Speed 0
  animator->Play("Run");
  StepFrames(world, 60);
  EXPECT_EQ(log->FramesOf("Run").size(), 1u);
  log->events.clear();

  animator->Play("Run");
  // Set after Play on purpose: the state reads its speed parameter while it runs rather than
  // fixing it on entry.
  animator->SetFloat("MoveMultiple", 2.0f);
  int64_t start = world.time().frameCount;
  StepFrames(world, 15);
  // 15 frames at double speed cover 15/60 × 2 = 0.5 s of the 1 s clip.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().speedMultiplier, 2.0f);
  StepFrames(world, 30);
  // The event at 0.5 s of clip time comes after 15 frames at double speed, and the one in the next
  // loop, at 1.5 s, after 45. Events follow clip time and not world time.
  EXPECT_EQ(log->FramesOf("Run"), (std::vector<int64_t>{start + 15, start + 45}));

  animator->speed = 0.5f;  // the animator's own speed multiplies too: 2 × 0.5
  // The 45 frames at double speed left the clip half way through a loop. Play has to rewind it to
  // 0, or the next 30 frames at an overall speed of 1 would end on a loop boundary instead of at
  // 0.5.
  animator->Play("Run");
  StepFrames(world, 30);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, LoopingEventFiresOnTheCrossingFrameOncePerLoop) {
  SkipSpawn();
  animator->SetFloat("Speed", 1.0f);
  animator->Play("Run");  // 1 s loop, "Run" at 0.5 s
  int64_t start = world.time().frameCount;
  StepFrames(world, 160);
  // 30 frames land on 0.5 s exactly. The stretch a frame covers includes its end but not its
  // start, otherwise frame 31 would fire the same event again. Stepping 10 frames beyond the third
  // crossing leaves room for such a repeat to show.
  EXPECT_EQ(log->FramesOf("Run"), (std::vector<int64_t>{start + 30, start + 90, start + 150}));
}

TEST_F(AnimatorTest, CrossFadeKeepsTheSourceCurrentUntilItEnds) {
  SkipSpawn();
  animator->SetFloat("Speed", 1.0f);
  // Speed alone starts the Idle to Run transition. This first frame begins the fade at 0, so the
  // 0.25 s fade needs 15 more frames to finish.
  StepFrames(world, 1);
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(animator->GetNextAnimatorStateInfo().name, "Run");
  StepFrames(world, 14);
  EXPECT_TRUE(animator->IsInTransition());
  // 14 of the 15 fade frames have run, so the fade is one frame from its end and Idle must still
  // count as current.
  EXPECT_NEAR(animator->GetAnimatorTransitionInfo().normalizedTime, 14.0f / 15.0f, 1e-4f);
  StepFrames(world, 1);  // 0.25 s
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_EQ(State(), "Run");
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 15.0f / 60.0f,
              1e-5f);  // it ran during the fade
  // Once the fade has ended there is no next state, and the info returned for it is marked invalid
  // instead of repeating the current one.
  EXPECT_FALSE(animator->GetNextAnimatorStateInfo().valid());
}

// Guards the order inside a frame: the animator must advance after the Updates have run. If it
// advanced among them in creation order, a trigger set by a later object would take effect one
// frame late.
TEST_F(AnimatorTest, ParametersSetInAnyUpdateAreSeenTheSameFrame) {
  SkipSpawn();
  // Made after the animator, so its Update runs after the animator would have run in Update.
  struct Attacker : engine::Behaviour {
    engine::Ref<Animator> target;
    int64_t frame = 0;
    void Update() override {
      if (world()->time().frameCount == frame) target->SetTrigger("Attack");
    }
  };
  auto* attacker = world.CreateGameObject("Input")->AddComponent<Attacker>();
  attacker->target = animator;
  // Two frames ahead, so that the first step acts as a control in which nothing is triggered and
  // the second must show both the SetTrigger call and its effect.
  attacker->frame = world.time().frameCount + 2;
  StepFrames(world, 1);
  EXPECT_EQ(State(), "Idle");
  StepFrames(world, 1);
  EXPECT_EQ(State(), "Attack");
}

// A wrong name or type must not stop the game. The call is reported and ignored, and the animator
// keeps its state and its values.
TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnOnceAndReadAsZero) {
  engine::LogCapture capture;
  animator->SetFloat("Nope", 1.0f);
  animator->SetFloat("Nope", 2.0f);
  // Counted right here because the calls further down log warnings of their own. Two writes to the
  // same unknown name give one warning, which keeps a mistake repeated in an Update from flooding
  // the log.
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(capture.Contains("Animator parameter not found: 'Nope' on 'Zombie'"));
  EXPECT_FLOAT_EQ(animator->GetFloat("Nope"), 0.0f);
  // Speed is declared as a float. The integer write is refused and not converted, so the value
  // stays 0 instead of becoming 3.
  animator->SetInt("Speed", 3);
  EXPECT_TRUE(capture.Contains("'Speed' on 'Zombie' is a float, not a int"));
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
  EXPECT_FALSE(animator->HasParameter("Nope"));
  EXPECT_TRUE(animator->HasParameter("Combo"));
  animator->Play("Fly");
  EXPECT_TRUE(capture.Contains("Animator state not found: 'Fly' on 'Zombie'"));
  // A Play that can't find its state leaves the current one running.
  EXPECT_EQ(State(), "Spawn");
}

TEST_F(AnimatorTest, EnablingResetsUnlessKeepStateIsSet) {
  SkipSpawn();
  animator->SetInt("Combo", 4);
  animator->SetEnabled(false);
  StepFrames(world, 10);  // disabled animators stand still
  EXPECT_EQ(State(), "Idle");
  animator->SetEnabled(true);
  // The reset is done by enabling itself, with no frame in between, and covers the parameters as
  // well as the state: Combo falls from 4 back to its default of 0.
  EXPECT_EQ(State(), "Spawn");
  EXPECT_EQ(animator->GetInt("Combo"), 0);

  // Needed a second time because enabling put the animator back into Spawn.
  SkipSpawn();
  animator->keepAnimatorStateOnDisable = true;
  animator->SetInt("Combo", 4);
  // This half goes through the game object's active flag rather than the component's enabled flag.
  // With keepAnimatorStateOnDisable set, both the state and Combo must survive.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(animator->GetInt("Combo"), 4);
  // Rebind is an explicit request to start over, so it resets state and parameters even though the
  // keep flag is still set.
  animator->Rebind();
  EXPECT_EQ(State(), "Spawn");
  EXPECT_EQ(animator->GetInt("Combo"), 0);
}

// ---------------------------------------------------------------- conditions

struct ConditionCase {
  // Written into the JSON as the parameter's type, and also used to pick the setter and the parser
  // for value.
  const char* type;
  const char* condition;  // JSON of the condition, on parameter "P"
  const char* value;      // what to set P to (parsed by type)
  // Whether the transition from A to B is taken on the first frame.
  bool fires;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// ConditionCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const ConditionCase& c, std::ostream* os) {
  *os << c.type << " " << c.condition << " with " << c.value;
}

// "float_greater_0_6_fires": the type, the mode, the value set and what happens.
std::string ConditionName(const ::testing::TestParamInfo<ConditionCase>& info) {
  const std::string condition = info.param.condition;
  const std::string key = "\"mode\": \"";
  // The mode is cut out of the JSON text as whatever stands between this key and the next quote,
  // so "mode": "less" gives less. The search is literal: a condition written with other spacing
  // after the colon would yield an empty mode.
  const size_t at = condition.find(key);
  const std::string mode =
      at == std::string::npos
          ? ""
          : condition.substr(at + key.size(), condition.find('"', at + key.size()) - at - key.size());
  std::string value = info.param.value;
  // GoogleTest allows letters, digits and underscores in these names, so the sign is spelled out:
  // "-1" becomes "minus 1" before Readable sees it.
  if (!value.empty() && value[0] == '-') value = "minus " + value.substr(1);
  return testnames::Readable(std::string(info.param.type) + " " + mode + " " + value +
                             (info.param.fires ? " fires" : " stays"));
}

class AnimatorConditionTest : public ::testing::TestWithParam<ConditionCase> {};

// Builds a controller with two states and a single transition from A to B that carries the
// condition under test. No default state is given, so the first one, A, is entered. The transition
// has neither an exit time nor a fade duration; it can therefore complete within one frame, and
// the state after that frame tells whether the condition held.
TEST_P(AnimatorConditionTest, TransitionFiresOnlyWhenTheConditionHolds) {
  const ConditionCase& c = GetParam();
  std::string json = std::string(R"({"parameters": [{"name": "P", "type": ")") + c.type +
                     R"("}], "states": [{"name": "A", "transitions": [{"to": "B", "conditions": [)" +
                     c.condition + R"(]}]}, {"name": "B"}]})";
  auto controller = AnimatorController::Parse(json, "case.json");
  ASSERT_NE(controller, nullptr) << json;
  engine::World world;
  auto* animator = world.CreateGameObject("A")->AddComponent<Animator>();
  animator->SetController(controller);
  std::string type = c.type;
  // The value is set before the first step, so the very first evaluation already sees it. Exactly
  // one of these three lines applies to a case.
  if (type == "float") animator->SetFloat("P", std::stof(c.value));
  if (type == "int") animator->SetInt("P", std::stoi(c.value));
  if (type == "bool") animator->SetBool("P", std::string(c.value) == "true");
  world.Step(1.0 / 60.0);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, c.fires ? "B" : "A")
      << c.condition << " with " << c.value;
}

// The cases sit on the boundaries. "greater" and "less" are strict, so a value equal to its
// threshold (0.5 against 0.5, or -1 against -1) stays in A. The int cases with threshold -1 check
// that negative thresholds are compared with their sign: 0 is greater than -1 and fires. Both bool
// modes are tried with both values.
INSTANTIATE_TEST_SUITE_P(
    Modes, AnimatorConditionTest,
    ::testing::Values(
        ConditionCase{"float", R"({"parameter": "P", "mode": "greater", "threshold": 0.5})", "0.6", true},
        ConditionCase{"float", R"({"parameter": "P", "mode": "greater", "threshold": 0.5})", "0.5", false},
        ConditionCase{"float", R"({"parameter": "P", "mode": "less", "threshold": 0.5})", "0.4", true},
        ConditionCase{"float", R"({"parameter": "P", "mode": "less", "threshold": 0.5})", "0.5", false},
        ConditionCase{"int", R"({"parameter": "P", "mode": "equals", "threshold": 2})", "2", true},
        ConditionCase{"int", R"({"parameter": "P", "mode": "equals", "threshold": 2})", "3", false},
        ConditionCase{"int", R"({"parameter": "P", "mode": "notEquals", "threshold": 2})", "3", true},
        ConditionCase{"int", R"({"parameter": "P", "mode": "notEquals", "threshold": 2})", "2", false},
        ConditionCase{"int", R"({"parameter": "P", "mode": "greater", "threshold": -1})", "0", true},
        ConditionCase{"int", R"({"parameter": "P", "mode": "less", "threshold": -1})", "-1", false},
        ConditionCase{"bool", R"({"parameter": "P", "mode": "true"})", "true", true},
        ConditionCase{"bool", R"({"parameter": "P", "mode": "true"})", "false", false},
        ConditionCase{"bool", R"({"parameter": "P", "mode": "false"})", "false", true},
        ConditionCase{"bool", R"({"parameter": "P", "mode": "false"})", "true", false}),
    ConditionName);

// ---------------------------------------------------------------- events

TEST(AnimatorEvents, DeliveredInTimeOrderAcrossLoopsToTheObjectAndItsChildren) {
  // The events are listed out of time order and mix the two ways of placing them. On the 0.1 s
  // clip Late falls at 0.8 × 0.1 = 0.08 s, Early at 0.02 s and End at 0.1 s, so delivery has to
  // sort by time and not follow the file.
  auto controller = AnimatorController::Parse(R"({"states": [{"name": "Spin", "length": 0.1, "loop": true,
      "events": [{"name": "Late", "normalizedTime": 0.8}, {"name": "Early", "time": 0.02},
                 {"name": "End", "normalizedTime": 1}]}]})",
                                              "spin.json");
  ASSERT_NE(controller, nullptr);
  engine::World world;
  auto* go = world.CreateGameObject("Top");
  auto* animator = go->AddComponent<Animator>();
  animator->SetController(controller);
  auto* own = go->AddComponent<EventLog>();
  auto* child = world.CreateGameObject("Child", go->transform())->AddComponent<EventLog>();
  auto* hidden = world.CreateGameObject("Hidden", go->transform());
  auto* hiddenLog = hidden->AddComponent<EventLog>();
  // An inactive child gets no events, although it is still part of the hierarchy.
  hidden->SetActive(false);

  // Evaluate moves the animator directly, without a world step. The 0.25 s hold two full passes
  // with three events each, and a last half pass that reaches 0.05 s: past Early at 0.02 s but not
  // Late at 0.08 s, which makes seven.
  animator->Evaluate(0.25);  // two and a half loops in one go
  std::vector<std::string> expected = {"Early", "Late", "End", "Early", "Late", "End", "Early"};
  EXPECT_EQ(own->Names(), expected);
  EXPECT_EQ(child->Names(), expected);
  EXPECT_TRUE(hiddenLog->events.empty());
}

TEST(AnimatorEvents, EventAtTheStartFiresOnEntryAndEndEventNotAtEntry) {
  auto controller = AnimatorController::Parse(R"({"states": [{"name": "S", "length": 1, "loop": true,
      "events": [{"name": "Start", "normalizedTime": 0}, {"name": "End", "normalizedTime": 1}]}]})",
                                              "s.json");
  ASSERT_NE(controller, nullptr);
  engine::World world;
  auto* go = world.CreateGameObject("S");
  auto* animator = go->AddComponent<Animator>();
  animator->SetController(controller);
  auto* log = go->AddComponent<EventLog>();
  StepFrames(world, 60);
  // The state is entered before any frame runs, so its start event goes out with frame 1. Frame 60
  // reaches 1.0 s, where one pass ends and the next begins, and therefore fires both End and
  // Start. An end event wrongly fired on entry would add frame 1 to the End list.
  EXPECT_EQ(log->FramesOf("Start"), (std::vector<int64_t>{1, 60}));
  EXPECT_EQ(log->FramesOf("End"), (std::vector<int64_t>{60}));
}

TEST(AnimatorEvents, AReceiverMayDestroyOrDeactivateTheObject) {
  auto controller = AnimatorController::Parse(
      R"({"states": [{"name": "S", "length": 0.1, "loop": true,
          "events": [{"name": "First", "normalizedTime": 0.2}, {"name": "Second", "normalizedTime": 0.6}]}]})",
      "s.json");
  ASSERT_NE(controller, nullptr);
  // Each round gets its own world, since the victim is gone or inactive when the round ends.
  for (bool destroy : {true, false}) {
    engine::World world;
    // The names go into local lists because a destroyed victim takes its EventLog components with
    // it, and the checks below run after that.
    std::vector<std::string> killerSeen, childSeen, otherSeen;
    auto* go = world.CreateGameObject("Victim");
    go->AddComponent<Animator>()->SetController(controller);
    auto* killer = go->AddComponent<EventLog>();
    auto* child = world.CreateGameObject("Child", go->transform())->AddComponent<EventLog>();
    killer->onEvent = [&](const std::string& name) {
      killerSeen.push_back(name);
      if (destroy)
        engine::Destroy(go);
      else
        go->SetActive(false);
    };
    child->onEvent = [&](const std::string& name) { childSeen.push_back(name); };
    // A second animator whose events come after the victim's in the same frame.
    auto* other = world.CreateGameObject("Other")->AddComponent<Animator>();
    other->SetController(controller);
    other->gameObject()->AddComponent<EventLog>()->onEvent = [&](const std::string& name) {
      otherSeen.push_back(name);
    };

    world.Step(0.08);  // both events fall in this frame; a destroyed victim is freed at its end
    // First falls at 0.02 s and Second at 0.06 s. Delivery to the victim has to stop right after
    // the receiver that took it down, for the rest of this event as well as for the next event.
    EXPECT_EQ(killerSeen, (std::vector<std::string>{"First"})) << destroy;
    EXPECT_TRUE(childSeen.empty()) << destroy;  // the child went with its parent
    EXPECT_EQ(otherSeen, (std::vector<std::string>{"First", "Second"})) << destroy;
    // This step covers 0.08 s to 0.16 s, with the next loop's First at 0.12 s, so a victim that
    // still played would add to the list.
    world.Step(0.08);
    EXPECT_EQ(killerSeen.size(), 1u) << destroy;
  }
}

TEST(AnimatorEvents, ReceiverExceptionsAreLoggedAndTheFrameGoesOn) {
  auto controller = AnimatorController::Parse(
      R"({"states": [{"name": "S", "events": [{"name": "Boom", "time": 0}]}]})", "s.json");
  ASSERT_NE(controller, nullptr);
  engine::World world;
  auto* go = world.CreateGameObject("Bomb");
  auto* animator = go->AddComponent<Animator>();
  animator->SetController(controller);
  auto* thrower = go->AddComponent<EventLog>();
  thrower->onEvent = [](const std::string&) { throw std::runtime_error("kaboom"); };
  // Added after the thrower on the same object, so it is served second. It must still get the
  // event, which shows that an exception ends one receiver's call and not the whole delivery.
  auto* after = go->AddComponent<EventLog>();
  engine::LogCapture capture;
  world.Step(1.0 / 60.0);
  EXPECT_TRUE(capture.Contains("Exception in OnAnimationEvent of 'Bomb': kaboom"));
  EXPECT_EQ(after->Names(), (std::vector<std::string>{"Boom"}));
}

TEST(AnimationSystemTest, OnePerWorldAndFollowsEnabledAnimators) {
  engine::World world;
  // The service doesn't exist until the first animator is added, which brings it into being.
  EXPECT_EQ(world.Service<engine::AnimationSystem>(), nullptr);
  auto* a = world.CreateGameObject("A")->AddComponent<Animator>();
  auto* b = world.CreateGameObject("B")->AddComponent<Animator>();
  engine::AnimationSystem* system = world.Service<engine::AnimationSystem>();
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->AnimatorCount(), 2u);
  a->SetEnabled(false);
  EXPECT_EQ(system->AnimatorCount(), 1u);
  // The count drops as soon as Destroy is called. The following step lets the world free the
  // object and run a frame with the one remaining, disabled animator.
  engine::Destroy(b->gameObject());
  EXPECT_EQ(system->AnimatorCount(), 0u);
  world.Step(1.0 / 60.0);
  {
    // A second world gets a system of its own, and its end must leave the first world's system in
    // place.
    engine::World other;
    other.CreateGameObject("C")->AddComponent<Animator>();
    EXPECT_NE(other.Service<engine::AnimationSystem>(), system);
  }
  EXPECT_EQ(world.Service<engine::AnimationSystem>(), system);
}

// ---------------------------------------------------------------- loading errors

struct BadController {
  const char* json;
  const char* where;     // the JSON location the message must name
  const char* expected;  // and part of what it says was expected
};

// Prints the document itself, so a failed case shows the JSON that caused it.
void PrintTo(const BadController& c, std::ostream* os) { *os << c.json; }

class AnimatorControllerErrorTest : public ::testing::TestWithParam<BadController> {};

TEST_P(AnimatorControllerErrorTest, IsRefusedWithFileLocationAndExpectation) {
  const BadController& c = GetParam();
  engine::LogCapture capture;
  std::vector<std::string> errors;
  // Errors are both collected in the list and logged; the test checks the two ways separately.
  auto controller = AnimatorController::Parse(c.json, "animators/Bad.json", &errors);
  EXPECT_EQ(controller, nullptr);
  ASSERT_FALSE(errors.empty());
  bool found = false;
  // One document may give several errors, so any of them may match, but the file, the location and
  // the expectation must stand together in the same message.
  for (const std::string& e : errors)
    found = found || (e.find("animators/Bad.json") != std::string::npos &&
                      e.find(c.where) != std::string::npos && e.find(c.expected) != std::string::npos);
  EXPECT_TRUE(found) << errors.front();
  EXPECT_GE(capture.Count(engine::LogLevel::Error), 1);
}

// Locations are JSON pointers with zero-based indices, so /states/1/name names the second of two
// equal states. The colon that ends them pins the exact place: "at /states/0/transitions/0:"
// doesn't match an error reported deeper in that transition. Broken syntax has no such path and is
// reported by line. Test names are built from the location, and GoogleTest needs them unique, so a
// new case must not reuse a location already in the table.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorControllerErrorTest,
    ::testing::Values(
        BadController{"{\"states\": [", "animators/Bad.json at line", "expected"},
        BadController{"[]", "at the top level:", "an object"},
        BadController{R"({"parameters": []})", "at /states:", "array of states"},
        BadController{R"({"states": [{"name": "A", "length": -1}]})",
                      "at /states/0/length:", "greater than 0"},
        BadController{R"({"states": [{"name": "A", "loop": "yes"}]})", "at /states/0/loop:", "true or false"},
        BadController{R"({"states": [{"name": "A"}, {"name": "A"}]})",
                      "at /states/1/name:", "unique state name"},
        BadController{R"({"states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]})",
                      "at /states/0/transitions/0/to:", "name of a state"},
        BadController{R"({"parameters": [{"name": "Z", "type": "bool"}],
                         "states": [{"name": "A", "transitions": [{"to": "A",
                           "conditions": [{"parameter": "Z", "mode": "greater", "threshold": 1}]}]}]})",
                      "at /states/0/transitions/0/conditions/0/mode:", "\"true\" or \"false\""},
        BadController{R"({"parameters": [{"name": "N", "type": "int"}],
                         "states": [{"name": "A", "transitions": [{"to": "A",
                           "conditions": [{"parameter": "N", "mode": "equals", "threshold": 1.5}]}]}]})",
                      "at /states/0/transitions/0/conditions/0/threshold:", "integer threshold"},
        BadController{R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})",
                      "at /states/0/transitions/0:", "at least one condition or an exitTime"},
        BadController{R"({"parameters": [{"name": "T", "type": "trigger"}], "states": [{"name": "A"}],
                         "anyStateTransitions": [{"to": "A", "exitTime": 1, "conditions": [{"parameter": "T"}]}]})",
                      "at /anyStateTransitions/0/exitTime:", "no exit time"},
        BadController{R"({"states": [{"name": "A", "length": 2, "events": [{"name": "E", "time": 3}]}]})",
                      "at /states/0/events/0/time:", "from 0 to the clip length"},
        BadController{R"({"states": [{"name": "A", "events": [{"name": "E"}]}]})",
                      "at /states/0/events/0:", "exactly one of"},
        BadController{R"({"parameters": [{"name": "M", "type": "int"}],
                         "states": [{"name": "A", "speedParameter": "M"}]})",
                      "at /states/0/speedParameter:", "float parameter"},
        BadController{R"({"parameters": [{"name": "P", "type": "float"}, {"name": "P", "type": "bool"}],
                         "states": [{"name": "A"}]})",
                      "at /parameters/1/name:", "unique parameter name"},
        BadController{R"({"parameters": [{"name": "P", "type": "double"}], "states": [{"name": "A"}]})",
                      "at /parameters/0/type:", "\"float\", \"int\", \"bool\" or \"trigger\""},
        BadController{R"({"states": [{"name": "A"}], "defaultState": "B"})",
                      "at /defaultState:", "name of a state"},
        BadController{R"({"states": [{"name": "A", "speed": "Infinity"}]})",
                      "at /states/0/speed:", "finite number"},
        BadController{R"({"parameters": [{"name": "F", "type": "float", "default": true}],
                         "states": [{"name": "A"}]})",
                      "at /parameters/0/default:", "number for a float parameter"},
        BadController{R"({"states": [{"name": "A", "transitions": [{"to": "A", "exitTime": 1,
                           "conditions": [{"parameter": "P", "mode": "true", "treshold": 1}]}]}]})",
                      "at /states/0/transitions/0/conditions/0/treshold:", "unknown field"}),
    [](const ::testing::TestParamInfo<BadController>& p) { return testnames::Readable(p.param.where); });

TEST(AnimatorControllerLoad, MissingFileAndUnknownKeysAreReported) {
  engine::LogCapture capture;
  EXPECT_EQ(AnimatorController::LoadFile("/nonexistent/animators/Gone.json"), nullptr);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "/nonexistent/animators/Gone.json"));

  // An unknown key refuses the file, as in every other asset, naming the place and the known fields.
  EXPECT_EQ(AnimatorController::Parse(R"({"states": [{"name": "A", "lenght": 2}]})", "typo.json"), nullptr);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "typo.json at /states/0/lenght: unknown field"));
  // The misspelt key doesn't contain "length", so this text has to come from the list of known
  // fields.
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "length"));
  // The type key may be left out, as the other inline controllers do, but if it is present it must
  // name the right asset type.
  EXPECT_EQ(AnimatorController::Parse(R"({"type": "Model", "states": [{"name": "A"}]})", "m.json"), nullptr);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "m.json at /type:"));
}

TEST(AnimatorControllerLoad, ThroughTheAssetDatabaseAndAnAnimatorsControllerField) {
  engine::RegisterAnimationTypes();
  // The data root is shared by the whole process, so the old value is kept and put back at the end
  // for tests that run later.
  const auto previousRoot = engine::Assets::DataRoot();
  engine::Assets::SetDataRoot(SALVAGE_DATA_DIR);
  auto ref = engine::Assets::Load<AnimatorController>("animators/Test.json");
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->states().size(), 6u);
  EXPECT_EQ(ref->assetPath(), "animators/Test.json");

  engine::World world;
  auto* animator = world.CreateGameObject("FromData")->AddComponent<Animator>();
  const engine::TypeInfo* info = engine::TypeRegistry::Get<Animator>();
  ASSERT_NE(info, nullptr);
  engine::JsonReader reader("prefabs/Zombie.json");
  // Fills the animator from JSON through its reflected fields, the way authored data would,
  // instead of calling SetController.
  ASSERT_TRUE(info->ReadFields(animator, nlohmann::json::parse(R"({"controller": "animators/Test.json",
      "speed": 2, "updateMode": "UnscaledTime"})"),
                               reader))
      << reader.error();
  EXPECT_EQ(animator->updateMode, engine::AnimatorUpdateMode::UnscaledTime);
  world.Step(1.0 / 60.0);  // adopts the authored controller
  // Compares pointers: the field must resolve to the very instance that Load returned, not to a
  // second copy parsed from the same path.
  EXPECT_EQ(animator->controller(), ref.shared());
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Spawn");
  // One frame at speed 2 moves the clip 2/60 s, divided by its length of 0.5 s to give about
  // 0.067. The frame that adopts the controller therefore already advances it.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 2.0f / 60.0f / 0.5f, 1e-5f);

  // A bad controller is refused by the asset loader with the same messages.
  std::string error;
  auto bad =
      engine::Assets::ReadAsset(nlohmann::json::parse(R"({"type": "AnimatorController",
      "states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]})"),
                                "animators/Bad.json", engine::TypeRegistry::Get<AnimatorController>(), error);
  EXPECT_EQ(bad, nullptr);
  EXPECT_NE(error.find("animators/Bad.json"), std::string::npos) << error;
  EXPECT_NE(error.find("/states/0/transitions/0/to: expected the name of a state"), std::string::npos)
      << error;
  engine::Assets::SetDataRoot(previousRoot);
}

TEST(AnimatorControllerLoad, AnimatorWithoutControllerIsInert) {
  engine::World world;
  engine::LogCapture capture;
  auto* animator = world.CreateGameObject("Empty")->AddComponent<Animator>();
  // Without a controller there are no parameters or states to look up, so both calls and the step
  // must pass without effect, leaving an invalid state info that matches no name.
  animator->SetTrigger("Go");
  animator->Play("Run");
  world.Step(1.0 / 60.0);
  EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo().valid());
  EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo().IsName("Run"));
  EXPECT_TRUE(capture.Contains("Animator has no controller"));
}

}  // namespace
