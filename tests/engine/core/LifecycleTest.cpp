/*
 * Checks the order and timing of behaviour callbacks, application events and frame systems by
 * stepping a World by hand. Callback tests attach a Recorder, which appends its label and the
 * callback's name to a vector, then compare that vector with the expected sequence. The vector is
 * cleared between stages so that a comparison covers only what happened since. It is declared
 * before the world because locals are destroyed in reverse order.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Recorder.h"
#include "engine/core/World.h"

using namespace engine;
using enginetest::AddRecorder;
using enginetest::Recorder;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Keeps the entries that contain the needle anywhere, in their order. "Update" alone would also
// match FixedUpdate and LateUpdate, so callers add the label, as in "after.Update".
std::vector<std::string> Only(const std::vector<std::string>& j, const std::string& needle) {
  std::vector<std::string> out;
  for (const auto& s : j)
    if (s.find(needle) != std::string::npos) out.push_back(s);
  return out;
}

TEST(Lifecycle, AddComponentOnActiveObjectAwakesAndEnablesAtOnceStartsBeforeFirstUpdate) {
  std::vector<std::string> j;  // outlives the world, which journals its teardown
  World world;
  GameObject* go = world.CreateGameObject("A");
  // The recorder gets its journal before it is attached, since Awake and OnEnable run inside this
  // call.
  AddRecorder(go, &j, "a");
  EXPECT_EQ(j, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  j.clear();
  world.Step(kFrame);
  // 1/60 s is less than one fixed step, so no FixedUpdate on the first frame.
  EXPECT_EQ(j, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
  j.clear();
  // Two frames add up to about 0.033 s, enough for exactly one fixed step.
  world.Step(kFrame);
  EXPECT_EQ(j, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectGetsNoAwakeOrUpdateUntilActivated) {
  std::vector<std::string> j;  // outlives the world, which journals its teardown
  World world;
  GameObject* parent = world.CreateGameObject("P");
  parent->SetActive(false);
  // The child's own flag stays on; only the parent keeps it inactive in the hierarchy.
  GameObject* child = world.CreateGameObject("C", parent->transform());
  Recorder* r = AddRecorder(child, &j, "c");
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  world.Step(kFrame);
  EXPECT_TRUE(j.empty());
  EXPECT_FALSE(r->HasAwoken());

  // The postponed Awake runs before SetActive returns, without waiting for a Step.
  parent->SetActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  j.clear();
  world.Step(kFrame);
  EXPECT_EQ(Only(j, "Start").size(), 1u);
}

TEST(Lifecycle, SubtreeActivationTogglesOnlyObjectsWhoseHierarchyStateChanges) {
  std::vector<std::string> j;  // outlives the world, which journals its teardown
  World world;
  GameObject* root = world.CreateGameObject("Root");
  GameObject* a = world.CreateGameObject("A", root->transform());
  GameObject* b = world.CreateGameObject("B", root->transform());
  AddRecorder(root, &j, "root");
  AddRecorder(a, &j, "a");
  AddRecorder(b, &j, "b");
  // This journals b's own OnDisable, which the clear below discards.
  b->SetActive(false);  // b's own flag is off
  j.clear();

  // The parent is told before its child. b hears nothing because it was already inactive.
  root->SetActive(false);
  EXPECT_EQ(j, (std::vector<std::string>{"root.OnDisable", "a.OnDisable"}));
  j.clear();
  root->SetActive(true);
  // b stays inactive by its own flag.
  EXPECT_EQ(j, (std::vector<std::string>{"root.OnEnable", "a.OnEnable"}));
  j.clear();
  b->SetActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"b.OnEnable"}));
}

TEST(Lifecycle, DisablingABehaviourStopsUpdatesAndStartWaitsForEnable) {
  std::vector<std::string> j;  // outlives the world, which journals its teardown
  World world;
  GameObject* go = world.CreateGameObject("A");
  Recorder* r = AddRecorder(go, &j, "a");
  // Disabled before the first Step, so Start is still pending.
  r->SetEnabled(false);
  j.clear();
  world.Step(kFrame);
  world.Step(kFrame);
  EXPECT_TRUE(j.empty());
  r->SetEnabled(true);
  EXPECT_EQ(j, (std::vector<std::string>{"a.OnEnable"}));
  // Enabling ran only OnEnable; the pending Start comes with the next frame.
  world.Step(kFrame);
  EXPECT_EQ(Only(j, "Start").size(), 1u);
  r->SetEnabled(true);  // no change, no callback
  // The journal was not cleared since the first enabling, so the single entry is that one.
  EXPECT_EQ(Only(j, "OnEnable").size(), 1u);
}

// Creates one recorded object from inside its first Update, to show how the world treats objects
// that appear in mid-frame.
class Spawner : public Behaviour {
 public:
  std::vector<std::string>* journal = nullptr;
  bool spawned = false;
  void Update() override {
    // Without this guard each frame would add another recorder and the second journal would not
    // match.
    if (spawned) return;
    spawned = true;
    GameObject* go = world()->CreateGameObject("Spawned");
    AddRecorder(go, journal, "s");
  }
};

TEST(Lifecycle, ObjectCreatedDuringUpdateStartsBeforeItsFirstUpdateAndMissesNothing) {
  std::vector<std::string> j;  // outlives the world, which journals its teardown
  World world;
  GameObject* go = world.CreateGameObject("Spawner");
  go->AddComponent<Spawner>()->journal = &j;
  world.Step(kFrame);
  // Made during Update: awake at once, started before LateUpdate of the same frame.
  EXPECT_EQ(j, (std::vector<std::string>{"s.Awake", "s.OnEnable", "s.Start", "s.LateUpdate"}));
  j.clear();
  // The first frame held no s.Update, as the object appeared while that phase was running; from
  // here on it gets the full set.
  world.Step(kFrame);
  EXPECT_EQ(j, (std::vector<std::string>{"s.FixedUpdate", "s.Update", "s.LateUpdate"}));
}

TEST(Lifecycle, BatchDefersAwakeUntilEveryObjectExists) {
  std::vector<std::string> j;  // outlives the world, which journals its teardown
  World world;
  world.BeginBatch();
  GameObject* a = world.CreateGameObject("A");
  AddRecorder(a, &j, "a");
  GameObject* b = world.CreateGameObject("B", a->transform());
  AddRecorder(b, &j, "b");
  GameObject* hidden = world.CreateGameObject("H");
  // Still inactive when the batch ends, so it gets neither Awake nor OnEnable.
  hidden->SetActive(false);
  AddRecorder(hidden, &j, "h");
  EXPECT_TRUE(j.empty());
  world.EndBatch();
  // Awake and OnEnable run as a pair for one object before the next object's turn, parent first.
  EXPECT_EQ(j, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST(Lifecycle, ApplicationEventsReachActiveComponentsAndListeners) {
  std::vector<std::string> j;  // outlives the world, which journals its teardown
  World world;
  AddRecorder(world.CreateGameObject("A"), &j, "a");
  GameObject* off = world.CreateGameObject("Off");
  AddRecorder(off, &j, "off");
  off->SetActive(false);
  std::vector<std::string> heard;
  world.onApplicationPause.Add([&](bool paused) { heard.push_back(paused ? "pause1" : "pause0"); });
  // Subscribe returns a handle whose Reset ends the listening, unlike the plain Add used for the
  // other two events.
  EventSubscription focus =
      world.onApplicationFocus.Subscribe([&](bool f) { heard.push_back(f ? "focus1" : "focus0"); });
  world.onApplicationQuit.Add([&] { heard.push_back("quit"); });
  j.clear();
  world.SendApplicationPause(true);
  world.SendApplicationPause(false);
  world.SendApplicationFocus(false);
  focus.Reset();
  world.SendApplicationFocus(true);  // no longer heard
  world.SendApplicationQuit();
  world.SendApplicationQuit();  // only once
  // Recorder overrides no focus callback, so focus changes show up only in the listeners' list.
  EXPECT_EQ(j, (std::vector<std::string>{"a.Pause", "a.Resume", "a.Quit"}));
  EXPECT_EQ(heard, (std::vector<std::string>{"pause1", "pause0", "focus0", "quit"}));
}

class Thrower : public Behaviour {
 public:
  int updates = 0;
  void Update() override {
    // Counted before the throw, so the total shows that the world keeps calling a behaviour that
    // failed earlier.
    ++updates;
    throw std::runtime_error("boom");
  }
};

TEST(Lifecycle, AnExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
  LogCapture log;
  std::vector<std::string> j;  // outlives the world, which journals its teardown
  World world;
  auto* t = world.CreateGameObject("T")->AddComponent<Thrower>();
  AddRecorder(world.CreateGameObject("After"), &j, "after");
  world.Step(kFrame);
  world.Step(kFrame);
  EXPECT_EQ(t->updates, 2);
  EXPECT_EQ(Only(j, "after.Update").size(), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in Update of 'T': boom"));
}

TEST(Lifecycle, AFrameSystemThatThrowsAnythingIsLoggedAndTheNextOneRuns) {
  LogCapture log;
  World world;
  int after = 0;
  world.AddSystem(
      FramePhase::EndOfFrame, [] { throw 42; }, 0);
  world.AddSystem(
      FramePhase::EndOfFrame, [&] { ++after; }, 1);
  world.Step(kFrame);
  world.Step(kFrame);
  EXPECT_EQ(after, 2);
  // One error for each of the two frames; the exact count also rules out other errors.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in a frame system: unknown exception"));
}

// The frame order: fixed steps, Update, tasks, tweens, LateUpdate, end of frame.
class PhaseProbe : public Behaviour {
 public:
  std::vector<std::string>* journal = nullptr;
  void FixedUpdate() override { journal->push_back("FixedUpdate"); }
  void Update() override { journal->push_back("Update"); }
  void LateUpdate() override { journal->push_back("LateUpdate"); }
  // The coroutine starts here and waits at NextFrame before its first entry, so "task" is written
  // only when the world resumes it.
  void Start() override { StartCoroutine(Loop()); }
  Task Loop() {
    for (;;) {
      co_await NextFrame();
      journal->push_back("task");
    }
  }
};

TEST(FrameOrder, PhasesRunInTheDocumentedOrder) {
  std::vector<std::string> j;  // outlives the world, which journals its teardown
  World world;
  world.AddSystem(FramePhase::BeginFrame, [&] { j.push_back("BeginFrame"); });
  world.AddSystem(FramePhase::FixedStep, [&] { j.push_back("FixedStep"); });
  world.AddSystem(FramePhase::AfterUpdate, [&] { j.push_back("AfterUpdate"); });
  world.AddSystem(FramePhase::AfterLateUpdate, [&] { j.push_back("AfterLateUpdate"); });
  world.AddSystem(FramePhase::EndOfFrame, [&] { j.push_back("EndOfFrame"); });
  // Setting the journal after AddComponent is soon enough here, because the probe has no Awake or
  // OnEnable and first writes during Step.
  world.CreateGameObject("P")->AddComponent<PhaseProbe>()->journal = &j;
  // The first frame runs Start and has no fixed step, so only the second one shows the complete
  // order.
  world.Step(kFrame);
  j.clear();
  world.Step(kFrame);
  // A system runs after the behaviour callbacks of its phase: FixedStep follows FixedUpdate, and
  // AfterUpdate follows Update but precedes the tasks.
  EXPECT_EQ(j, (std::vector<std::string>{"BeginFrame", "FixedUpdate", "FixedStep", "Update", "AfterUpdate",
                                         "task", "LateUpdate", "AfterLateUpdate", "EndOfFrame"}));
}

TEST(FrameOrder, SystemsOfOnePhaseRunByOrderAndCanBeRemoved) {
  World world;
  std::vector<int> seen;
  world.AddSystem(
      FramePhase::AfterUpdate, [&] { seen.push_back(2); }, 5);
  // The lower order wins over the order of adding: -5 runs before 5.
  int id = world.AddSystem(
      FramePhase::AfterUpdate, [&] { seen.push_back(1); }, -5);
  world.Step(kFrame);
  world.RemoveSystem(id);
  world.Step(kFrame);
  // The first frame gives 1, 2; after the removal the second gives only 2.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 2}));
}

}  // namespace
