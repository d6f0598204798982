/*
 * Drives single tweens through a TweenWorld at 1/60 s per frame and checks the values they write,
 * their callbacks and the lifetime of their handles. Most expectations are frame arithmetic: 0.5 s
 * is 30 frames, so a linear tween to 6 stands at 2 after 10. Tolerances are used on the way, while
 * end values are mostly compared exactly, because the last update has to land on the target. Later
 * tests cover what ends a tween early, bad input, rotations, punches and paths.
 */
#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/TweenFixture.h"

using namespace engine;
using tweentest::TweenWorld;

namespace {

using Journal = std::vector<std::string>;

// The expected default ease, written out here so that the tests do not compare the engine with
// itself. OutQuad(0.5) is 0.75.
float OutQuad(float p) { return -p * (p - 2.0f); }

// An empty component used as a tween's link, so that it can be destroyed or looked up separately
// from the transform.
class Owner : public Behaviour {};

TEST(Tween, MoveWritesTheEasedValueEachFrameAndLandsExactlyOnTheEnd) {
  TweenWorld w;
  w.t->SetPosition(glm::vec3(1.0f, 2.0f, 3.0f));
  const glm::vec3 from(1.0f, 2.0f, 3.0f);
  // Uneven numbers, so that computing from + (to - from) in floats may miss the end by a rounding
  // step. The exact check on frame 30 would show that.
  const glm::vec3 to(1.1f, -2.3f, 7.7f);
  TweenHandle h = TweenMove(w.t, to, 0.5f);  // 30 frames, default ease OutQuad
  EXPECT_EQ(w.t->position(), from) << "nothing moves before the first update";
  EXPECT_FLOAT_EQ(h.Duration(), 0.5f);

  int frame = 0;
  // The targets are absolute frame numbers, so each pass steps only the difference from the last
  // one.
  for (int target : {1, 10, 15, 29}) {
    w.Frames(target - frame);
    frame = target;
    float e = OutQuad(static_cast<float>(frame) / 30.0f);
    glm::vec3 expected = from + (to - from) * e;
    EXPECT_NEAR(w.t->position().x, expected.x, 1e-5f) << "frame " << frame;
    EXPECT_NEAR(w.t->position().y, expected.y, 1e-5f) << "frame " << frame;
    EXPECT_NEAR(w.t->position().z, expected.z, 1e-5f) << "frame " << frame;
    EXPECT_TRUE(h.IsActive());
  }
  // On frame 29 the ease is at 1 - (1/30)^2, about 0.9989, so the end must not have been reached a
  // frame early.
  EXPECT_NE(w.t->position(), to);
  w.Frames(1);  // frame 30
  EXPECT_EQ(w.t->position(), to);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(w.tweens().ActiveCount(), 0);
}

// The last frame still runs OnUpdate, which makes 6 updates. Step, complete and kill all follow in
// frame 6, in that order, and the 14 frames after it add nothing.
TEST(Tween, CallbacksRunInOrderAndOnCompleteOnce) {
  TweenWorld w;
  int updates = 0;
  TweenMove(w.t, glm::vec3(1, 0, 0), 0.1f)  // 6 frames
      .OnStart(w.Note("start"))
      .OnUpdate([&] { ++updates; })
      .OnStepComplete(w.Note("step"))
      .OnComplete(w.Note("complete"))
      .OnKill(w.Note("kill"));
  w.Frames(20);
  EXPECT_EQ(w.journal, (Journal{"start@1", "step@6", "complete@6", "kill@6"}));
  EXPECT_EQ(updates, 6);
}

// Starts a tween from inside its Update: the tween phase of the same frame already advances it.
class StartsATween : public Behaviour {
 public:
  TweenHandle handle;
  void Update() override {
    // The frame check keeps this to one tween. Without it a new one would start whenever the old
    // one ended.
    if (!handle.IsActive() && world()->time().frameCount == 3)
      handle = TweenLocalMoveX(transform(), 6.0f, 0.5f).SetEase(Ease::Linear);
  }
};

// When a tween first advances depends on where it was made. One made in Update moves in the same
// frame, while one made inside a tween callback waits for the next frame.
TEST(Tween, CountsFromTheNextUpdateWhereverItWasMade) {
  TweenWorld w;
  auto* starter = w.go->AddComponent<StartsATween>();
  w.Frames(3);
  EXPECT_NEAR(w.t->localPosition().x, 6.0f / 30.0f, 1e-5f) << "made in frame 3's Update, advanced in frame 3";
  EXPECT_TRUE(starter->handle.IsActive());

  // Made inside a tween callback: first advanced in the next frame.
  GameObject* other = w.world.CreateGameObject("Other");
  TweenHandle second;
  TweenFloat(
      nullptr, [] { return 0.0f; }, [](float) {}, 1.0f, 0.05f)  // ends on its 3rd update
      .OnComplete([&] { second = TweenLocalMoveX(other->transform(), 10.0f, 1.0f).SetEase(Ease::Linear); });
  // Frames 4 to 6 finish the 0.05 s tween, so the second tween is made in frame 6 and must still
  // be at 0 there.
  w.Frames(3);
  EXPECT_TRUE(second.IsActive());
  EXPECT_EQ(other->transform()->localPosition().x, 0.0f);
  w.Frames(1);
  // One frame of a 60-frame tween to 10.
  EXPECT_NEAR(other->transform()->localPosition().x, 10.0f / 60.0f, 1e-5f);
}

TEST(Tween, DelayRunsOnceBeforeTheFirstLoopAndTheStartIsReadAfterIt) {
  TweenWorld w;
  TweenHandle h = TweenLocalMoveX(w.t, 3.0f, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetDelay(0.25f)  // 15 frames
                      .SetLoops(2)
                      .OnStart(w.Note("start"));
  w.Frames(5);
  // The tween has to read its start after the delay. It then runs from 1.5 to 3 and is at 2.25
  // halfway, while a start read at creation would give 1.5 there.
  w.t->SetLocalPosition(glm::vec3(1.5f, 0.0f, 0.0f));  // moved during the delay
  w.Frames(10);                                        // the delay ends in frame 15
  EXPECT_EQ(w.journal, Journal{"start@15"});
  EXPECT_FLOAT_EQ(w.t->localPosition().x, 1.5f);
  w.Frames(15);  // halfway through loop 1: from 1.5 towards 3
  EXPECT_NEAR(w.t->localPosition().x, 2.25f, 1e-5f);
  w.Frames(30);  // halfway through loop 2, no second delay
  EXPECT_NEAR(w.t->localPosition().x, 2.25f, 1e-5f);
  // Frame 60 is halfway through loop 2. A delay repeated before each loop would still be holding
  // the tween at this point.
  EXPECT_EQ(h.CompletedLoops(), 1);
  w.Frames(15);  // frame 75 = 15 + 2 * 30
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(w.t->localPosition().x, 3.0f);
}

// All three types stand halfway through loop 2 at frame 45. Restart goes from 0 to 2 again, Yoyo
// comes back from 2, and Incremental goes on from 2 to 4, which gives 1, 1 and 3.
TEST(Tween, LoopsRestartYoyoAndIncremental) {
  struct Case {
    LoopType type;
    float atFrame45;  // 1.5 loops of 30 frames
    float atEnd;      // after 2 loops
  };
  const Case cases[] = {
      {LoopType::Restart, 1.0f, 2.0f},
      {LoopType::Yoyo, 1.0f, 0.0f},
      {LoopType::Incremental, 3.0f, 4.0f},
  };
  for (const Case& c : cases) {
    // A new world for each case, so every tween starts from 0.
    TweenWorld w;
    int steps = 0;
    TweenHandle h =
        TweenLocalMoveX(w.t, 2.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2, c.type).OnStepComplete([&] {
          ++steps;
        });
    w.Frames(45);
    EXPECT_NEAR(w.t->localPosition().x, c.atFrame45, 1e-5f) << static_cast<int>(c.type);
    w.Frames(15);
    EXPECT_EQ(w.t->localPosition().x, c.atEnd) << static_cast<int>(c.type);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(steps, 2);
  }
}

TEST(Tween, YoyoPlaysTheEaseBackwards) {
  TweenWorld w;
  TweenLocalMoveX(w.t, 1.0f, 0.5f).SetLoops(2, LoopType::Yoyo);  // OutQuad
  // OutQuad(20/30) is 0.8889. An ease started afresh for the way back would give 1 -
  // OutQuad(10/30), which is 0.4444.
  w.Frames(40);  // 10 frames into the backward loop: the value of frame 20 going forward
  EXPECT_NEAR(w.t->localPosition().x, OutQuad(20.0f / 30.0f), 1e-5f);
}

// 600 frames at 6 per loop must give exactly 100 loops, so the time left over at the end of a loop
// may not be lost or counted twice.
TEST(Tween, InfiniteLoopsKeepGoingUntilKilled) {
  TweenWorld w;
  int steps = 0;
  TweenHandle h = TweenLocalMoveX(w.t, 1.0f, 0.1f).SetLoops(-1).OnStepComplete([&] { ++steps; });
  w.Frames(600);
  EXPECT_TRUE(h.IsActive());
  EXPECT_EQ(steps, 100);
  EXPECT_EQ(h.CompletedLoops(), 100);
  EXPECT_TRUE(std::isinf(h.Duration()));
  h.Kill();
  EXPECT_FALSE(h.IsActive());
}

TEST(Tween, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd) {
  TweenWorld w;
  TweenHandle plain = TweenLocalMoveX(w.t, 6.0f, 0.5f).SetEase(Ease::Linear);
  plain.OnComplete(w.Note("plain.complete")).OnKill(w.Note("plain.kill"));
  GameObject* other = w.world.CreateGameObject("Other");
  // Killed while still in its one-second delay. Completing has to skip the delay and all three
  // loops, and an odd number of yoyo loops ends on the end value.
  TweenHandle completed =
      TweenLocalMoveX(other->transform(), 6.0f, 0.5f).SetLoops(3, LoopType::Yoyo).SetDelay(1.0f);
  completed.OnComplete(w.Note("completed.complete")).OnKill(w.Note("completed.kill"));
  w.Frames(10);
  plain.Kill();
  completed.Kill(true);
  EXPECT_FALSE(plain.IsActive());
  EXPECT_FALSE(completed.IsActive());
  // Killed after 10 of 30 frames, so it stays at a third of 6.
  EXPECT_NEAR(w.t->localPosition().x, 2.0f, 1e-5f);
  EXPECT_EQ(other->transform()->localPosition().x, 6.0f) << "three yoyo loops end on the end value";
  EXPECT_EQ(w.journal, (Journal{"plain.kill@10", "completed.complete@10", "completed.kill@10"}));
  w.Frames(40);
  EXPECT_NEAR(w.t->localPosition().x, 2.0f, 1e-5f);
  EXPECT_EQ(w.journal.size(), 3u);
  // Asking a dead tween to complete must not move the object to 6 after all.
  plain.Kill(true);  // inert
  EXPECT_NEAR(w.t->localPosition().x, 2.0f, 1e-5f);
}

// Completing an unplayed tween must still read its start and run OnStart, here in frame 0 because
// the world has not stepped yet.
TEST(Tween, CompleteBeforeTheFirstUpdateAndOnAnEndlessTween) {
  TweenWorld w;
  w.t->SetLocalPosition(glm::vec3(1, 0, 0));
  TweenHandle h = TweenLocalMove(w.t, glm::vec3(4, 0, 0), 1.0f).OnStart(w.Note("start"));
  h.Complete();
  EXPECT_EQ(w.t->localPosition(), glm::vec3(4, 0, 0));
  EXPECT_EQ(w.journal, Journal{"start@0"});
  EXPECT_FALSE(h.IsActive());

  // An endless yoyo ends at the end of the loop it is in.
  TweenHandle endless = TweenLocalMoveX(w.t, 0.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
  w.Frames(40);  // in loop 2 (backwards)
  endless.Complete();
  EXPECT_EQ(w.t->localPosition().x, 4.0f);
  EXPECT_FALSE(endless.IsActive());
}

// Both the delay and the movement of a scaled tween stop at time scale 0. It still counts as
// playing, since it was not paused.
TEST(Tween, ScaledTweensStopAtTimeScaleZeroAndUnscaledOnesGoOn) {
  TweenWorld w;
  GameObject* menu = w.world.CreateGameObject("Menu");
  w.world.time().timeScale = 0.0;
  TweenHandle scaled = TweenLocalMoveX(w.t, 1.0f, 0.5f).SetDelay(0.1f);
  TweenHandle unscaled = TweenLocalMoveX(menu->transform(), 1.0f, 0.5f).SetUpdate(true);
  w.Frames(30);
  EXPECT_EQ(w.t->localPosition().x, 0.0f);
  EXPECT_TRUE(scaled.IsPlaying());
  EXPECT_FLOAT_EQ(scaled.Elapsed(), 0.0f);
  EXPECT_EQ(menu->transform()->localPosition().x, 1.0f);
  EXPECT_FALSE(unscaled.IsActive());

  w.world.time().timeScale = 0.5;  // 1/120 s of game time per frame: 12 frames of delay, then 60
  // 0.1 s of delay takes 12 frames and 0.5 s of movement takes 60, so the tween is still active
  // after 71 frames and ends with the 72nd.
  w.Frames(71);
  EXPECT_TRUE(scaled.IsActive());
  w.Frames(1);
  EXPECT_FALSE(scaled.IsActive());
  EXPECT_EQ(w.t->localPosition().x, 1.0f);
}

TEST(Tween, PauseAndPlay) {
  TweenWorld w;
  TweenHandle h = TweenLocalMoveX(w.t, 3.0f, 0.5f).SetEase(Ease::Linear);
  w.Frames(10);
  h.Pause();
  EXPECT_FALSE(h.IsPlaying());
  EXPECT_TRUE(h.IsActive());
  // The paused frames must not count: the tween stays at 1 and needs exactly its 20 remaining
  // frames afterwards.
  w.Frames(100);
  EXPECT_NEAR(w.t->localPosition().x, 1.0f, 1e-5f);
  h.TogglePause();
  w.Frames(20);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(w.t->localPosition().x, 3.0f);
}

// Destroys its own object from LateUpdate, after the tween phase: the memory is gone by the
// next tween update, so a tween that kept touching the transform would read freed memory.
class DiesInLateUpdate : public Behaviour {
 public:
  // The frame in which the object dies. With the default 0 it stays alive in these tests, since
  // the frame counter is already 1 in the first step.
  int64_t onFrame = 0;
  void LateUpdate() override {
    if (world()->time().frameCount == onFrame) Destroy(gameObject());
  }
};

// The target dies after the tween phase of frame 10, so ten updates were recorded. The tween stays
// active until its next update finds the target gone and drops it without OnComplete or OnKill.
TEST(Tween, DiesSilentlyWithItsTarget) {
  TweenWorld w;
  w.go->AddComponent<DiesInLateUpdate>()->onFrame = 10;
  // A Ref turns false when its object is gone, whereas the plain pointer w.t must not be used
  // after that.
  Ref<Transform> target = w.t;
  TweenHandle move = TweenMove(w.t, glm::vec3(5, 0, 0), 1.0f)
                         .OnUpdate(w.Note("update"))
                         .OnComplete(w.Note("complete"))
                         .OnKill(w.Note("kill"));
  TweenHandle scale = TweenPunchScale(w.t, glm::vec3(1.0f), 1.0f);
  w.Frames(10);
  EXPECT_FALSE(target);
  EXPECT_EQ(w.journal.size(), 10u);
  EXPECT_TRUE(move.IsActive()) << "dropped at its next update";
  w.Frames(1);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(scale.IsActive());
  EXPECT_EQ(w.tweens().ActiveCount(), 0);
  w.Frames(60);
  EXPECT_EQ(w.journal.size(), 10u) << "no callback after the target died";
}

// The owner is destroyed in OnUpdate of the last frame, where step, complete and kill would come
// next. The value has already been set for the sixth time, but none of the later callbacks may
// run.
TEST(Tween, DestroyingTheTargetInsideACallbackStopsTheRestAtOnce) {
  TweenWorld w;
  int sets = 0;
  Component* owner = w.go->AddComponent<Owner>();
  TweenFloat(
      owner, [] { return 0.0f; }, [&](float) { ++sets; }, 1.0f, 0.1f)  // ends on update 6
      .OnUpdate([&] {
        if (w.world.time().frameCount == 6) w.world.Destroy(owner);
      })
      .OnStepComplete(w.Note("step"))
      .OnComplete(w.Note("complete"))
      .OnKill(w.Note("kill"));
  w.Frames(10);
  EXPECT_EQ(sets, 6);
  EXPECT_TRUE(w.journal.empty());
  EXPECT_EQ(w.tweens().ActiveCount(), 0);
}

TEST(Tween, CallbacksMayKillAndMakeTweensIncludingTheirOwn) {
  TweenWorld w;
  GameObject* b = w.world.CreateGameObject("B");
  // Kills itself from its own OnUpdate on frame 3.
  TweenHandle self;
  self = TweenLocalMoveX(w.t, 6.0f, 0.5f).SetEase(Ease::Linear).OnUpdate([&] {
    if (w.world.time().frameCount == 3) self.Kill();
  });
  // Callbacks can also be added later through the handle, as long as the tween is active.
  self.OnKill(w.Note("self.kill")).OnComplete(w.Note("self.complete"));
  // Completes, kills another running tween and starts a follow-up on the same transform.
  TweenHandle other = TweenLocalMoveY(b->transform(), 1.0f, 1.0f).OnKill(w.Note("other.kill"));
  TweenHandle next;
  TweenLocalMoveZ(b->transform(), 2.0f, 0.1f).SetEase(Ease::Linear).OnComplete([&] {
    other.Kill();
    next = TweenLocalMoveZ(b->transform(), 0.0f, 0.1f).SetEase(Ease::Linear);
  });
  w.Frames(6);
  // Three of 30 frames towards 6. The value of frame 3 was already written when OnUpdate killed
  // the tween.
  EXPECT_NEAR(w.t->localPosition().x, 0.6f, 1e-5f);
  EXPECT_FALSE(self.IsActive());
  EXPECT_FALSE(other.IsActive());
  EXPECT_TRUE(next.IsActive());
  // The follow-up was made in this frame but does not move yet, so Z still shows the exact end of
  // the first tween.
  EXPECT_EQ(b->transform()->localPosition().z, 2.0f);
  EXPECT_EQ(w.journal, (Journal{"self.kill@3", "other.kill@6"}));
  w.Frames(3);
  EXPECT_NEAR(b->transform()->localPosition().z, 1.0f, 1e-5f)
      << "the follow-up starts from where the first ended";
  w.Frames(3);
  EXPECT_EQ(b->transform()->localPosition().z, 0.0f);
}

// Old and new handle share a slot index, so the index alone cannot decide whether a handle is
// still valid.
TEST(Tween, HandlesOfDeadTweensStayInertWhenTheSlotIsReused) {
  TweenWorld w;
  TweenHandle old = TweenLocalMoveX(w.t, 1.0f, 0.5f);
  old.Kill();
  TweenHandle fresh = TweenLocalMoveX(w.t, 2.0f, 0.5f).SetEase(Ease::Linear);
  EXPECT_EQ(fresh.id().index, old.id().index) << "the freed slot is reused";
  old.Kill();
  // Setters on a dead handle can still be chained but do nothing. Had the delay of 3 s reached the
  // new tween, X would still be 0 at frame 15 instead of 1.
  old.SetLoops(5).SetDelay(3.0f).Complete();
  EXPECT_FALSE(old.IsActive());
  EXPECT_EQ(old.Get(), nullptr);
  EXPECT_TRUE(fresh.IsActive());
  w.Frames(15);
  EXPECT_NEAR(w.t->localPosition().x, 1.0f, 1e-5f);
  // A default-made handle refers to no tween and has to behave like a dead one.
  TweenHandle none;
  none.SetEase(Ease::InBack).Kill(true);
  EXPECT_FALSE(none.IsActive());
}

TEST(Tween, KillTweensOfStopsEveryTweenOfTheObject) {
  TweenWorld w;
  GameObject* other = w.world.CreateGameObject("Other");
  TweenLocalMoveX(w.t, 1.0f, 1.0f);
  TweenScale(w.t, 3.0f, 1.0f);
  Behaviour* owner = w.go->AddComponent<Owner>();
  float value = 0.0f;
  // Belongs to the owner component through SetLink alone. It is therefore missing from the count
  // for the transform and found only by the call with the owner.
  TweenHandle linked = TweenFloat(
                           nullptr, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                           .SetLink(owner);
  TweenHandle untouched = TweenLocalMoveX(other->transform(), 1.0f, 1.0f);
  w.Frames(5);
  EXPECT_TRUE(w.tweens().IsTweening(w.t));
  EXPECT_EQ(KillTweensOf(w.t, true), 2);
  EXPECT_EQ(w.t->localPosition().x, 1.0f);
  EXPECT_EQ(w.t->localScale(), glm::vec3(3.0f));
  EXPECT_FALSE(w.tweens().IsTweening(w.t));
  EXPECT_EQ(KillTweensOf(owner), 1);
  EXPECT_FALSE(linked.IsActive());
  EXPECT_TRUE(untouched.IsActive());
  // Exactly one tween is left, the one on the other object, which shows that the calls above took
  // neither too many nor too few.
  EXPECT_EQ(w.tweens().KillAll(), 1);
  // Null matches nothing, even though tweens may be made without a link.
  EXPECT_EQ(KillTweensOf(nullptr), 0);
}

TEST(Tween, AnExceptionInACallbackIsLoggedAndDropsOnlyThatTween) {
  TweenWorld w;
  LogCapture log;
  // Throws in its first update. One error after 30 frames means that it was dropped then and not
  // updated again.
  TweenHandle bad = TweenLocalMoveX(w.t, 1.0f, 1.0f).OnUpdate([] { throw std::runtime_error("boom"); });
  TweenHandle good = TweenLocalMoveY(w.t, 1.0f, 0.5f);
  w.Frames(30);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_FALSE(bad.IsActive());
  EXPECT_EQ(w.t->localPosition().y, 1.0f);
  EXPECT_FALSE(good.IsActive());
}

// Four inputs that cannot be played: no target, no getter, no waypoints and a zero quaternion,
// which has no direction to normalize. Each logs one error and returns a handle that is safe to
// ask.
TEST(Tween, BadInputIsLoggedAndGivesAnInertHandle) {
  TweenWorld w;
  LogCapture log;
  EXPECT_FALSE(TweenMove(nullptr, glm::vec3(1), 1.0f).IsActive());
  EXPECT_FALSE(TweenFloat(
                   nullptr, nullptr, [](float) {}, 1.0f, 1.0f)
                   .IsActive());
  EXPECT_FALSE(TweenPath(w.t, {}, 1.0f).IsActive());
  EXPECT_FALSE(TweenLocalRotate(w.t, glm::quat(0, 0, 0, 0), 1.0f).IsActive());
  EXPECT_EQ(log.Count(LogLevel::Error), 4);
  // A negative duration is a warning and plays as an instant tween.
  TweenHandle instant = TweenLocalMoveX(w.t, 2.0f, -1.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "duration"));
  w.Frames(1);
  EXPECT_FALSE(instant.IsActive());
  EXPECT_EQ(w.t->localPosition().x, 2.0f);
  // Nested updates are refused.
  TweenFloat(
      nullptr, [] { return 0.0f; }, [](float) {}, 1.0f, 1.0f)
      .OnUpdate([&] { w.tweens().Update(1, 1); });
  w.Frames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "inside a tween update"));
}

TEST(Tween, RelativeAndFrom) {
  TweenWorld w;
  w.t->SetLocalPosition(glm::vec3(2, 0, 0));
  TweenLocalMove(w.t, glm::vec3(1, 1, 0), 0.5f).SetRelative();
  // The value given is added to the start, so (2, 0, 0) plus (1, 1, 0) ends on (3, 1, 0).
  w.Frames(30);
  EXPECT_EQ(w.t->localPosition(), glm::vec3(3, 1, 0));

  // From turns the direction round: the given 0 becomes the start and the current scale of 1
  // becomes the end.
  TweenHandle from = TweenScale(w.t, 0.0f, 0.5f).From();
  EXPECT_EQ(w.t->localScale(), glm::vec3(0.0f)) << "From writes the from value at once";
  w.Frames(30);
  EXPECT_EQ(w.t->localScale(), glm::vec3(1.0f));
  EXPECT_FALSE(from.IsActive());
}

TEST(Tween, LocalRotateTakesTheShortestWay) {
  TweenWorld w;
  // From yaw 0 to yaw 270: the short way is -90 degrees.
  TweenLocalRotate(w.t, glm::vec3(0, 270, 0), 1.0f).SetEase(Ease::Linear);
  w.Frames(30);
  glm::vec3 f = w.t->forward();
  // Halfway is yaw -45, which turns forward from +Z to (-0.707, 0, 0.707). The long way round
  // would be at yaw 135, with both signs reversed.
  EXPECT_NEAR(f.x, -std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(f.z, std::sqrt(0.5f), 1e-4f);
  w.Frames(30);
  // The end is compared as a normalized quaternion, because that is the exact value the last
  // update writes.
  glm::quat end = glm::normalize(Transform::EulerToQuat(glm::vec3(0, 270, 0)));
  EXPECT_EQ(w.t->localRotation(), end);
}

// 720 degrees over 60 frames is 12 degrees per frame. Interpolating between the start and end
// rotations would show no turn at all, since both are the same orientation, so the angle itself
// has to be tweened.
TEST(Tween, RotateByTurnsBeyond360Degrees) {
  TweenWorld w;
  TweenLocalRotateBy(w.t, glm::vec3(0, 720, 0), 1.0f).SetEase(Ease::Linear);
  w.Frames(15);  // 180 degrees
  EXPECT_NEAR(w.t->forward().z, -1.0f, 1e-4f);
  // 23 frames make 276 degrees, and sin(276) equals -sin(84).
  w.Frames(8);  // 276 degrees: past the point where a slerp would turn back
  EXPECT_NEAR(w.t->forward().x, -std::sin(glm::radians(84.0f)), 1e-3f);
  w.Frames(37);
  EXPECT_NEAR(w.t->forward().z, 1.0f, 1e-4f);
}

TEST(Tween, FloatAlphaAndColorGoThroughTheirGetterAndSetter) {
  TweenWorld w;
  float volume = 0.5f;
  float alpha = 0.0f;
  // Records the highest value the setter received, since the final alpha alone would not show an
  // overshoot along the way.
  float maxAlpha = 0.0f;
  glm::vec4 color(1, 0, 0, 1);
  TweenFloat(
      w.t, [&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 0.5f)
      .SetEase(Ease::Linear);
  TweenAlpha(
      w.t, [&] { return alpha; },
      [&](float v) {
        alpha = v;
        maxAlpha = std::max(maxAlpha, v);
      },
      1.0f, 0.5f)
      .SetEase(Ease::OutBack);
  TweenColor(
      w.t, [&] { return color; }, [&](glm::vec4 c) { color = c; }, glm::vec4(0, 0, 1, 0.5f), 0.5f)
      .SetEase(Ease::Linear);
  w.Frames(15);
  // All three run for 30 frames, so 15 frames is halfway for the linear ones: volume between 0.5
  // and 0, color alpha between 1 and 0.5.
  EXPECT_NEAR(volume, 0.25f, 1e-5f);
  EXPECT_NEAR(color.r, 0.5f, 1e-5f);
  EXPECT_NEAR(color.b, 0.5f, 1e-5f);
  EXPECT_NEAR(color.a, 0.75f, 1e-5f);
  w.Frames(15);
  EXPECT_EQ(volume, 0.0f);
  EXPECT_EQ(alpha, 1.0f);
  EXPECT_EQ(maxAlpha, 1.0f) << "OutBack's overshoot is clipped for alpha";
  EXPECT_EQ(color, glm::vec4(0, 0, 1, 0.5f));
}

TEST(Tween, PunchScaleSwingsAroundTheStartAndEndsOnIt) {
  struct Case {
    float elasticity;
    float at[3];  // at 1/4, 1/2, 3/4 of the punch
  };
  // vibrato 4 over 1 s: four swings between knots 0, 1, -2/3 * elasticity, 1/3, 0.
  const Case cases[] = {{1.0f, {1.5f, 2.0f / 3.0f, 1.0f + 1.0f / 6.0f}},
                        {0.0f, {1.5f, 1.0f, 1.0f + 1.0f / 6.0f}}};
  for (const Case& c : cases) {
    TweenWorld w;
    TweenHandle h = TweenPunchScale(w.t, glm::vec3(0.5f), 1.0f, 4, c.elasticity).SetEase(Ease::Linear);
    for (int i = 0; i < 3; ++i) {
      w.Frames(15);
      EXPECT_NEAR(w.t->localScale().x, c.at[i], 1e-4f)
          << "elasticity " << c.elasticity << " quarter " << i + 1;
    }
    w.Frames(14);
    // One frame before the end the swing has not quite faded, so the exact start value must come
    // from the last update.
    EXPECT_NE(w.t->localScale(), glm::vec3(1.0f));
    w.Frames(1);
    EXPECT_EQ(w.t->localScale(), glm::vec3(1.0f));
    EXPECT_FALSE(h.IsActive());
  }
}

// The current position counts as the first point of the path: 15 of 60 frames from x = 0 to 4 give
// x = 1.
TEST(Tween, PathPassesThroughTheWaypointsAndCanLookAlongIt) {
  TweenWorld w;
  PathOptions look;
  look.lookAlong = true;
  // Straight along +X: constant speed, facing +X.
  TweenPath(w.t, {glm::vec3(2, 0, 0), glm::vec3(4, 0, 0)}, 1.0f, look).SetEase(Ease::Linear);
  w.Frames(15);
  EXPECT_NEAR(w.t->position().x, 1.0f, 1e-3f);
  EXPECT_NEAR(w.t->forward().x, 1.0f, 1e-4f);
  w.Frames(45);
  EXPECT_EQ(w.t->position(), glm::vec3(4, 0, 0));
  EXPECT_NEAR(w.t->forward().x, 1.0f, 1e-4f);

  // A bend, relative to the start; every sampled point lies on the path's curve.
  w.t->SetPosition(glm::vec3(10, 0, 0));
  TweenHandle bend =
      TweenPath(w.t, {glm::vec3(1, 0, 0), glm::vec3(1, 0, 1)}, 1.0f).SetEase(Ease::Linear).SetRelative();
  // The same curve in absolute coordinates. Each relative waypoint is added to the start, not to
  // the waypoint before it, and the start itself is the first point.
  CatmullRomPath reference({glm::vec3(10, 0, 0), glm::vec3(11, 0, 0), glm::vec3(11, 0, 1)});
  for (int i = 1; i < 60; ++i) {
    w.Frames(1);
    glm::vec3 expected = reference.PointAt(static_cast<float>(i) / 60.0f);
    // ASSERT stops at the first wrong frame, since later frames would most likely only repeat the
    // failure.
    ASSERT_NEAR(glm::length(w.t->position() - expected), 0.0f, 1e-4f) << "frame " << i;
  }
  w.Frames(1);
  EXPECT_EQ(w.t->position(), glm::vec3(11, 0, 1));
  EXPECT_FALSE(bend.IsActive());
}

TEST(CatmullRomPath, GoesThroughItsPointsAtEvenSpeed) {
  std::vector<glm::vec3> points = {glm::vec3(0, 0, 0), glm::vec3(1, 0, 0), glm::vec3(1, 0, 3),
                                   glm::vec3(5, 0, 3)};
  CatmullRomPath path(points, 20);
  EXPECT_EQ(path.PointAt(0.0f), points.front());
  EXPECT_EQ(path.PointAt(1.0f), points.back());
  // Segment s joins points s and s + 1, so four points make three segments, and both ends of each
  // one are met exactly.
  for (size_t s = 0; s < path.SegmentCount(); ++s) {
    EXPECT_EQ(path.SegmentPoint(s, 0.0f), points[s]);
    EXPECT_EQ(path.SegmentPoint(s, 1.0f), points[s + 1]);
  }
  EXPECT_GT(path.Length(), 8.0f);  // at least the straight legs: 1 + 3 + 4
  // Equal fractions cover equal lengths.
  float step = path.Length() / 50.0f;
  for (int i = 0; i < 50; ++i) {
    glm::vec3 a = path.PointAt(static_cast<float>(i) / 50.0f);
    glm::vec3 b = path.PointAt(static_cast<float>(i + 1) / 50.0f);
    // The legs have very different lengths, so equal steps are only possible if the path goes by
    // arc length. The 5 % allows for the straight distance being a little shorter than the curve
    // at the bends.
    EXPECT_NEAR(glm::length(b - a), step, step * 0.05f) << i;
  }
  // A path of one point stays on it, and an empty path gives the origin instead of failing.
  EXPECT_EQ(CatmullRomPath({glm::vec3(7)}).PointAt(0.5f), glm::vec3(7));
  EXPECT_EQ(CatmullRomPath().PointAt(0.5f), glm::vec3(0));
}

TEST(Tween, TheWorldGoingAwayDropsItsTweensWithoutCallbacks) {
  int calls = 0;
  // Declared outside the block so that the handle outlives the world and its tween manager.
  TweenHandle h;
  {
    TweenWorld w;
    h = TweenLocalMoveX(w.t, 1.0f, 1.0f).OnKill([&] { ++calls; }).OnComplete([&] { ++calls; });
    w.Frames(2);
  }
  EXPECT_FALSE(h.IsActive());
  // Using the handle now must neither touch the destroyed manager nor run a callback: the count
  // stays 0 for both OnKill and OnComplete.
  h.Kill(true);
  EXPECT_EQ(calls, 0);
}

}  // namespace
