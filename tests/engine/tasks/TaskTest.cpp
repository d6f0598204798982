/*
 * Checks in which frame coroutine tasks resume and what ends them early. A test starts a task
 * through a Behaviour or directly on a World, advances time with fixed-size calls to Step, then
 * compares frame numbers, counters, log entries or the number of live coroutine frames. Task
 * bodies report through pointers to locals of the test, so those locals must outlive the task or
 * its last resumption. The first Step runs as frame 1, which lets a recorded frame of 0 mean "not
 * resumed yet".
 */
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Has no exact binary form, so summed steps carry rounding error, yet the tests below expect exact
// frame numbers.
constexpr double kFrame = 1.0 / 60.0;

// Counts live coroutine locals so tests can see frames being destroyed.
struct Guard {
  int* live;
  explicit Guard(int* l) : live(l) { ++*live; }
  ~Guard() { --*live; }
  // A copy would run the destructor once more than the counting constructor, and the count would
  // end too low.
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;
};

class Host : public Behaviour {};

struct Fixture {
  // Must stay the first member: the two initializers below run in declaration order and use it.
  World world;
  GameObject* go = world.CreateGameObject("Host");
  Host* host = go->AddComponent<Host>();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
};

Task WaitHalfSecond(int64_t* resumedOn, World* w) {
  co_await WaitForSeconds(0.5);
  *resumedOn = w->time().frameCount;
}

TEST(Tasks, FirstSegmentRunsInsideTheStartingCall) {
  Fixture f;
  int steps = 0;
  // State comes in as a parameter because parameters are copied into the coroutine frame, whereas
  // captures stay in the lambda object, which may be gone when the body resumes.
  auto body = [](int* s) -> Task {
    ++*s;
    co_await NextFrame();
    ++*s;
  };
  f.host->StartCoroutine(body(&steps));
  EXPECT_EQ(steps, 1);
  f.Frames(1);
  EXPECT_EQ(steps, 2);
}

TEST(Tasks, WaitForSecondsHalfASecondAt60FpsResumes30FramesLater) {
  Fixture f;
  f.Frames(7);  // start on frame 7, mid-run
  int64_t resumedOn = 0;
  f.host->StartCoroutine(WaitHalfSecond(&resumedOn, &f.world));
  // 7 + 29 = 36, one frame short; the next one is 7 + 30 = 37.
  f.Frames(29);
  EXPECT_EQ(resumedOn, 0);
  f.Frames(1);
  EXPECT_EQ(resumedOn, 37);
}

TEST(Tasks, ScaledWaitsStopWithTimeScaleRealtimeWaitsDoNot) {
  Fixture f;
  bool scaled = false, real = false;
  auto s = [](bool* done) -> Task {
    co_await WaitForSeconds(0.1);
    *done = true;
  };
  auto r = [](bool* done) -> Task {
    co_await WaitForSecondsRealtime(0.1);
    *done = true;
  };
  f.world.time().timeScale = 0.0;
  f.host->StartCoroutine(s(&scaled));
  f.host->StartCoroutine(r(&real));
  // Twelve frames are 0.2 s of unscaled time, twice what the realtime wait needs, while scaled
  // time stands still.
  f.Frames(12);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(real);
  f.world.time().timeScale = 1.0;
  // 6 / 60 = 0.1 s, the whole scaled wait, counted from when time runs again.
  f.Frames(6);
  EXPECT_TRUE(scaled);
}

TEST(Tasks, WaitUntilTestsAtOnceThenOncePerFrame) {
  Fixture f;
  int tests = 0;
  bool flag = true;
  bool passed = false;
  auto body = [](int* t, bool* fl, bool* p) -> Task {
    co_await WaitUntil([=] {
      ++*t;
      return *fl;
    });
    *p = true;
  };
  f.host->StartCoroutine(body(&tests, &flag, &passed));
  EXPECT_TRUE(passed);  // already true: no frame lost
  EXPECT_EQ(tests, 1);

  flag = false;
  passed = false;
  tests = 0;
  f.host->StartCoroutine(body(&tests, &flag, &passed));
  f.Frames(3);
  // One test at the await plus one in each of the three frames.
  EXPECT_EQ(tests, 4);
  flag = true;
  f.Frames(1);
  EXPECT_TRUE(passed);
  EXPECT_EQ(tests, 5);
  // A wait that has passed no longer calls its predicate, so the count stays at 5.
  f.Frames(2);
  EXPECT_EQ(tests, 5);
}

// Starts a task from its own Update on one chosen frame.
class StartsInUpdate : public Behaviour {
 public:
  std::function<Task()> make;
  // The default matches no frame, since Update first sees frame 1. The equality test in Update
  // makes the start happen once.
  int64_t onFrame = 0;
  void Update() override {
    if (world()->time().frameCount == onFrame) StartCoroutine(make());
  }
};

// Raises a flag from its Update, which runs after StartsInUpdate's (creation order), so a
// predicate that was false when the wait began is true by the task phase of that frame.
class RaisesFlag : public Behaviour {
 public:
  bool* flag = nullptr;
  int64_t onFrame = 0;
  void Update() override {
    if (world()->time().frameCount == onFrame) *flag = true;
  }
};

TEST(Tasks, AWaitBegunInUpdateIsNotCheckedInTheTaskPhaseOfThatFrame) {
  struct Case {
    const char* name;
    std::function<Task(World*, int64_t*)> body;
  };
  const Case cases[] = {
      {"WaitForSeconds(0)",
       [](World* w, int64_t* resumedOn) -> Task {
         // A zero wait is due immediately, so only the rule under test can hold it back until the
         // next frame.
         co_await WaitForSeconds(0);
         *resumedOn = w->time().frameCount;
       }},
      {"WaitForSecondsRealtime(0)",
       [](World* w, int64_t* resumedOn) -> Task {
         co_await WaitForSecondsRealtime(0);
         *resumedOn = w->time().frameCount;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    int64_t resumedOn = 0;
    auto* starter = f.go->AddComponent<StartsInUpdate>();
    starter->onFrame = 3;
    starter->make = [&] { return c.body(&f.world, &resumedOn); };
    // Frame 3's Update starts the wait, and the task phase of that same frame passes it over; it
    // resumes in frame 4.
    f.Frames(3);
    EXPECT_EQ(resumedOn, 0);
    f.Frames(1);
    EXPECT_EQ(resumedOn, 4);
  }
}

TEST(Tasks, WaitUntilBegunInUpdateSeesAFlagRaisedThatFrameOnlyInTheNextFrame) {
  Fixture f;
  bool flag = false;
  int checks = 0;
  int64_t resumedOn = 0;
  // Order matters: the starter must update first, so that the test at the await still finds the
  // flag false in frame 2.
  auto* starter = f.go->AddComponent<StartsInUpdate>();
  auto* raiser = f.go->AddComponent<RaisesFlag>();
  starter->onFrame = raiser->onFrame = 2;
  raiser->flag = &flag;
  // This outer lambda is a plain function, not a coroutine, so capturing by reference is fine
  // here. The inner one is the coroutine and captures nothing.
  starter->make = [&]() -> Task {
    return [](World* w, bool* fl, int* n, int64_t* on) -> Task {
      co_await WaitUntil([fl, n] {
        ++*n;
        return *fl;
      });
      *on = w->time().frameCount;
    }(&f.world, &flag, &checks, &resumedOn);
  };
  f.Frames(2);
  EXPECT_TRUE(flag);
  EXPECT_EQ(checks, 1);  // only the test at the await
  EXPECT_EQ(resumedOn, 0);
  f.Frames(1);
  EXPECT_EQ(checks, 2);
  EXPECT_EQ(resumedOn, 3);
}

TEST(Tasks, AWaitBegunByAnotherTaskInTheTaskPhaseWaitsForTheNextFrame) {
  World world;
  int64_t innerResumedOn = 0;
  auto inner = [](World* w, int64_t* on) -> Task {
    co_await WaitForSeconds(0);
    *on = w->time().frameCount;
  };
  auto outer = [](World* w, int64_t* on, decltype(inner) make) -> Task {
    co_await NextFrame();
    w->StartTask(make(w, on));  // started during frame 1's task phase
  };
  world.StartTask(outer(&world, &innerResumedOn, inner));
  world.Step(kFrame);
  EXPECT_EQ(innerResumedOn, 0);
  world.Step(kFrame);
  EXPECT_EQ(innerResumedOn, 2);
}

Task Inner(std::vector<std::string>* log, int* live) {
  // Declared first so that the count covers the whole body, including each suspension.
  Guard g(live);
  log->push_back("inner-start");
  co_await NextFrame();
  log->push_back("inner-end");
}

Task Outer(std::vector<std::string>* log, int* live) {
  Guard g(live);
  log->push_back("outer-start");
  co_await Inner(log, live);
  log->push_back("outer-after");
  // Ten seconds are 600 frames, far more than any test here steps, so the task stays suspended
  // until something ends it.
  co_await WaitForSeconds(10);
  log->push_back("never");
}

TEST(Tasks, AwaitingATaskRunsItAtOnceAndContinuesWhenItEnds) {
  Fixture f;
  std::vector<std::string> log;
  int live = 0;
  f.host->StartCoroutine(Outer(&log, &live));
  EXPECT_EQ(log, (std::vector<std::string>{"outer-start", "inner-start"}));
  EXPECT_EQ(live, 2);
  // One frame carries both the end of Inner and the continuation of Outer: returning to the
  // awaiting task costs no extra frame. The count falls to 1 because Inner's frame is gone.
  f.Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-after"}));
  EXPECT_EQ(live, 1);
}

TEST(Tasks, DeactivatingTheObjectEndsItsTasksAndDestroysTheirFrames) {
  Fixture f;
  std::vector<std::string> log;
  int live = 0;
  TaskHandle h = f.host->StartCoroutine(Outer(&log, &live));
  EXPECT_EQ(live, 2);
  // Ends the outer task and the nested one it awaits before returning, with no Step needed.
  f.go->SetActive(false);
  EXPECT_EQ(live, 0);
  EXPECT_FALSE(h.IsRunning());
  f.go->SetActive(true);
  // Reactivating the object does not revive the tasks: the log keeps just its two start entries.
  f.Frames(5);
  EXPECT_EQ(log.size(), 2u);
  // Starting on an inactive object is refused.
  LogCapture capture;
  f.go->SetActive(false);
  // A refused start gives an invalid handle, unlike a task that ran and ended, whose handle stays
  // valid but not running.
  EXPECT_FALSE(f.host->StartCoroutine(Outer(&log, &live)).IsValid());
  EXPECT_EQ(live, 0);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Task not started"));
}

TEST(Tasks, DestroyingTheObjectEndsItsTasksAtOnce) {
  Fixture f;
  std::vector<std::string> log;
  int live = 0;
  f.host->StartCoroutine(Outer(&log, &live));
  Destroy(f.go);
  EXPECT_EQ(live, 0);
  f.Frames(3);
  EXPECT_EQ(f.world.tasks().RunningCount(), 0u);
}

TEST(Tasks, DisablingTheBehaviourDoesNotStopItsTasksButStopAllDoes) {
  Fixture f;
  int ticks = 0;
  auto body = [](int* t) -> Task {
    // Has no exit of its own, so the ticks can stop only when the task is ended from outside.
    for (;;) {
      co_await NextFrame();
      ++*t;
    }
  };
  f.host->StartCoroutine(body(&ticks));
  f.host->SetEnabled(false);
  f.Frames(3);
  EXPECT_EQ(ticks, 3);
  f.host->StopAllCoroutines();
  f.Frames(3);
  EXPECT_EQ(ticks, 3);
}

class SelfDeactivator : public Behaviour {
 public:
  int after = 0;
  int* live = nullptr;
  // As a member coroutine it keeps only the this pointer in its frame, so the component must exist
  // whenever the body resumes.
  Task Run() {
    Guard g(live);
    co_await NextFrame();
    gameObject()->SetActive(false);  // ends this very task once it suspends
    ++after;
    // The task ends at this suspension, so the second increment is not reached and the counter
    // stays at 1.
    co_await NextFrame();
    ++after;
  }
};

TEST(Tasks, ATaskThatDeactivatesItsOwnObjectFinishesTheSegmentThenEnds) {
  World world;
  int live = 0;
  auto* s = world.CreateGameObject("S")->AddComponent<SelfDeactivator>();
  s->live = &live;
  s->StartCoroutine(s->Run());
  for (int i = 0; i < 4; ++i) world.Step(kFrame);
  EXPECT_EQ(s->after, 1);
  EXPECT_EQ(live, 0);
}

TEST(Tasks, UnboundTasksRunToTheirEndAndStoppedHandlesAreInert) {
  World world;
  int live = 0;
  bool done = false;
  auto body = [](int* l, bool* d) -> Task {
    Guard g(l);
    co_await WaitForSeconds(0.1);
    *d = true;
  };
  TaskHandle h = world.StartTask(body(&live, &done));
  EXPECT_TRUE(h.IsRunning());
  for (int i = 0; i < 6; ++i) world.Step(kFrame);
  EXPECT_TRUE(done);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(live, 0);
  h.Stop();  // harmless

  bool waited = false;
  auto waiter = [](TaskHandle other, bool* w) -> Task {
    co_await WaitForTask(other);
    *w = true;
  };
  done = false;
  TaskHandle h2 = world.StartTask(body(&live, &done));
  world.StartTask(waiter(h2, &waited));
  // Stopped before any Step, so the body never sets its flag. The waiter still resumes in the next
  // frame: WaitForTask accepts a stopped task as well as a finished one.
  h2.Stop();
  EXPECT_EQ(live, 0);
  world.Step(kFrame);
  EXPECT_TRUE(waited);
  EXPECT_FALSE(done);
}

TEST(Tasks, AnExceptionEndsTheTaskWithALogLine) {
  LogCapture log;
  World world;
  auto body = []() -> Task {
    co_await NextFrame();
    // Thrown from a resumed segment, inside Step. The exception does not leave Step; its text ends
    // up in the log entry checked below.
    throw std::runtime_error("bad step");
  };
  world.StartTask(body());
  world.Step(kFrame);
  EXPECT_EQ(world.tasks().RunningCount(), 0u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in a task (it ends): bad step"));
}

TEST(Tasks, DestroyingTheWorldEndsEveryTaskAndItsHandlesStayInert) {
  // The counter and the handle sit outside the inner block because the guards write to the counter
  // while the world is being destroyed, and the handle is queried afterwards.
  int live = 0;
  TaskHandle kept;
  {
    World world;
    auto body = [](int* l) -> Task {
      Guard g(l);
      co_await WaitForSeconds(100);
    };
    kept = world.StartTask(body(&live));
    // One task is unbound and one belongs to a Behaviour, so both kinds of ownership are covered
    // by the world's destruction.
    world.CreateGameObject("H")->AddComponent<Host>()->StartCoroutine(body(&live));
    EXPECT_EQ(live, 2);
    EXPECT_TRUE(kept.IsRunning());
  }
  EXPECT_EQ(live, 0);
  // The handle outlived its scheduler: it reads as ended, and stopping it touches nothing.
  EXPECT_TRUE(kept.IsValid());
  EXPECT_FALSE(kept.IsRunning());
  kept.Stop();
}

}  // namespace
