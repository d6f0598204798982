/*
 * Plays sequences of tweens in a TweenWorld and compares positions, callback order and frame
 * numbers with a timeline worked out by hand. The world steps at 1/60 s, so 0.25 s is 15 frames,
 * and a journal entry such as "callback@75" fixes both what ran and when. The tests cover how
 * items are placed, how loops rewind or reverse, and what happens when a target, a link or the
 * sequence itself goes away midway. Adding to a sequence is allowed only before it plays, so each
 * test builds its chain before stepping.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenFixture.h"

using namespace engine;
using tweentest::TweenWorld;

namespace {

using Journal = std::vector<std::string>;

// An empty component that can serve as a link. It can be destroyed by itself while the object and
// its transform live on.
class Owner : public Behaviour {};

// The first move fills 0 to 0.5 s with the scale joined at its start, the second runs to 1.0 s,
// and the interval pushes the callback to 1.25 s, which is frame 75.
TEST(Sequence, AppendJoinIntervalAndCallbackTiming) {
  TweenWorld w;
  SequenceHandle seq = MakeSequence()
                           .Append(TweenMove(w.t, glm::vec3(1, 0, 0), 0.5f).SetEase(Ease::Linear))
                           .Join(TweenScale(w.t, 2.0f, 0.25f).SetEase(Ease::Linear))
                           .Append(TweenMove(w.t, glm::vec3(1, 1, 0), 0.5f).SetEase(Ease::Linear))
                           .AppendInterval(0.25f)
                           .AppendCallback(w.Note("callback"))
                           .OnComplete(w.Note("complete"));
  EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
  EXPECT_EQ(w.tweens().ActiveCount(), 1) << "the nested tweens belong to the sequence";

  // At 0.25 s the move is halfway and the shorter joined scale has just ended.
  w.Frames(15);
  EXPECT_NEAR(w.t->position().x, 0.5f, 1e-5f);
  EXPECT_EQ(w.t->localScale(), glm::vec3(2.0f)) << "the joined tween ran with the first";
  w.Frames(15);
  EXPECT_EQ(w.t->position(), glm::vec3(1, 0, 0));
  w.Frames(15);
  // The second move read its start when the timeline reached it: it goes on from (1, 0, 0).
  EXPECT_NEAR(w.t->position().x, 1.0f, 1e-6f);
  EXPECT_NEAR(w.t->position().y, 0.5f, 1e-5f);
  w.Frames(15);
  EXPECT_EQ(w.t->position(), glm::vec3(1, 1, 0));
  // At frame 60 both moves are done, but the interval still holds back the callback and the
  // completion.
  EXPECT_TRUE(w.journal.empty());
  w.Frames(15);
  EXPECT_EQ(w.journal, (Journal{"callback@75", "complete@75"}));
  EXPECT_FALSE(seq.IsActive());
}

TEST(Sequence, InsertAndNestedDelaysPlaceTweensOnTheTimeline) {
  TweenWorld w;
  MakeSequence()
      .Insert(0.5f, TweenLocalMoveX(w.t, 1.0f, 0.25f).SetEase(Ease::Linear))
      .Append(TweenLocalMoveY(w.t, 1.0f, 0.25f).SetEase(Ease::Linear).SetDelay(0.25f))
      .InsertCallback(0.25f, w.Note("at quarter"))
      .OnComplete(w.Note("complete"));
  w.Frames(30);
  EXPECT_EQ(w.t->localPosition().x, 0.0f);
  // The callback runs at 0.25 s by its position on the timeline, not by its place in the chain.
  EXPECT_EQ(w.journal, Journal{"at quarter@15"});
  w.Frames(15);
  EXPECT_EQ(w.t->localPosition().x, 1.0f);
  w.Frames(15);  // the Y move waits for its delay (0.75 .. 1.0)
  EXPECT_NEAR(w.t->localPosition().y, 0.0f, 1e-6f);
  w.Frames(15);
  EXPECT_EQ(w.t->localPosition().y, 1.0f);
  EXPECT_EQ(w.journal, (Journal{"at quarter@15", "complete@75"}));
}

// A restart has to put X back to 0 and make the callback at time 0 run again. It runs in frame 1,
// the first update, and in frame 30, where loop 2 begins.
TEST(Sequence, RestartLoopsRewindAndRunCallbacksEveryLoop) {
  TweenWorld w;
  int steps = 0;
  SequenceHandle seq = MakeSequence()
                           .AppendCallback(w.Note("begin"))
                           .Append(TweenLocalMoveX(w.t, 2.0f, 0.25f).SetEase(Ease::Linear))
                           .Append(TweenLocalMoveX(w.t, 4.0f, 0.25f).SetEase(Ease::Linear))
                           .SetLoops(2)
                           .OnStepComplete([&] { ++steps; });
  w.Frames(29);
  // Frame 29 is 14 of 15 frames into the second move from 2 to 4, so 2/15 is still missing.
  EXPECT_NEAR(w.t->localPosition().x, 4.0f - 2.0f / 15.0f, 1e-5f);
  w.Frames(1);  // 0.5 s: loop 2 begins, rewound to the start
  EXPECT_EQ(w.t->localPosition().x, 0.0f);
  EXPECT_EQ(steps, 1);
  w.Frames(7);
  EXPECT_NEAR(w.t->localPosition().x, 2.0f * 7.0f / 15.0f, 1e-5f);
  w.Frames(23);
  EXPECT_EQ(w.t->localPosition().x, 4.0f);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(w.journal, (Journal{"begin@1", "begin@30"}));
}

// Each loop takes 30 frames. Loop 2 undoes Y before X, and loop 3 plays forward again, so the
// nested OnComplete counts 1 after two loops and 2 after three.
TEST(Sequence, YoyoPlaysTheTimelineBackwards) {
  TweenWorld w;
  int completes = 0;
  MakeSequence()
      .Append(TweenLocalMoveX(w.t, 1.0f, 0.25f).SetEase(Ease::Linear).OnComplete([&] { ++completes; }))
      .Append(TweenLocalMoveY(w.t, 1.0f, 0.25f).SetEase(Ease::Linear))
      .SetLoops(3, LoopType::Yoyo);
  w.Frames(30);
  EXPECT_EQ(w.t->localPosition(), glm::vec3(1, 1, 0));
  w.Frames(15);  // backwards through the Y move
  EXPECT_EQ(w.t->localPosition(), glm::vec3(1, 0, 0));
  w.Frames(15);
  EXPECT_EQ(w.t->localPosition(), glm::vec3(0, 0, 0));
  EXPECT_EQ(completes, 1) << "nested callbacks run going forward only";
  w.Frames(30);
  EXPECT_EQ(w.t->localPosition(), glm::vec3(1, 1, 0));
  EXPECT_EQ(completes, 2);
}

// Dropping a nested tween must not shorten the timeline. The second doomed tween never starts, yet
// its half second still passes and the callback comes at 1.0 s, in frame 60.
TEST(Sequence, ANestedTweenWhoseTargetDiesIsDroppedAndTheRestPlaysOn) {
  TweenWorld w;
  GameObject* doomed = w.world.CreateGameObject("Doomed");
  int doomedCallbacks = 0;
  MakeSequence()
      .Append(TweenLocalMoveX(doomed->transform(), 1.0f, 0.5f).OnComplete([&] { ++doomedCallbacks; }))
      .Join(TweenLocalMoveX(w.t, 1.0f, 0.5f))
      .Append(TweenLocalMoveY(doomed->transform(), 1.0f, 0.5f).OnStart([&] { ++doomedCallbacks; }))
      .AppendCallback(w.Note("callback"))
      .OnComplete(w.Note("complete"));
  w.Frames(10);
  Destroy(doomed);
  w.Frames(1);
  EXPECT_TRUE(w.tweens().IsTweening(w.t));
  w.Frames(59);  // the doomed object's memory went at the end of frame 11
  EXPECT_EQ(w.t->localPosition().x, 1.0f);
  EXPECT_EQ(doomedCallbacks, 0);
  EXPECT_EQ(w.journal, (Journal{"callback@60", "complete@60"}));
}

TEST(Sequence, DiesWithItsLinkWithoutRunningCallbacks) {
  TweenWorld w;
  Owner* owner = w.go->AddComponent<Owner>();
  SequenceHandle seq = MakeSequence(owner)
                           .Append(TweenLocalMoveX(w.t, 1.0f, 0.5f))
                           .AppendCallback(w.Note("callback"))
                           .OnKill(w.Note("kill"));
  w.Frames(10);
  // Only the linking component is destroyed. The transform lives on, so it is the link that ends
  // the sequence, and not even OnKill runs.
  w.world.Destroy(owner);
  w.Frames(60);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_TRUE(w.journal.empty());
  EXPECT_LT(w.t->localPosition().x, 1.0f);
}

TEST(Sequence, TakesOnlyTweensThatHaveNotPlayedAndOnlyBeforeItPlays) {
  TweenWorld w;
  LogCapture log;
  TweenHandle early = TweenLocalMoveX(w.t, 1.0f, 1.0f);
  w.Frames(1);
  // Refused because the tween has already been updated once. It stays independent instead of being
  // lost.
  MakeSequence().Append(early);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Sequence Append: the tween has started playing"));
  EXPECT_TRUE(early.IsActive()) << "a refused tween plays on by itself";

  SequenceHandle started = MakeSequence().AppendInterval(1.0f);
  w.Frames(1);
  TweenHandle late = TweenLocalMoveY(w.t, 1.0f, 1.0f);
  started.Append(late).AppendCallback([] {});
  // One error from the refused tween above, then one for each of the two calls in this chain.
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "the sequence has started playing"));

  SequenceHandle inner = MakeSequence();
  SequenceHandle outer = MakeSequence().Append(inner);
  // Once nested, a sequence is closed to additions even though it has not played yet.
  inner.Append(TweenLocalMoveZ(w.t, 1.0f, 1.0f));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "inside another sequence"));
  outer.Append(outer);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot hold itself"));
  TweenHandle nested = TweenLocalMoveZ(w.t, 1.0f, 1.0f);
  outer.Append(nested);
  nested.Kill();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "inside a sequence"));
  // A nested tween cannot be killed through its own handle: the call only logs a warning.
  EXPECT_TRUE(nested.IsActive());
  // A handle can be built from the id of a plain tween, so being a sequence is checked when the
  // handle is used.
  SequenceHandle notASequence(early.id());
  notASequence.AppendInterval(1.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "not a sequence"));
}

// Completing from frame 10 has to run the rest of the forward loop and then the backward one. Each
// nested callback appears once, because the way back runs none, and all of them carry frame 10.
TEST(Sequence, CompleteRunsTheRemainingCallbacksInOrder) {
  TweenWorld w;
  SequenceHandle seq =
      MakeSequence()
          .Append(TweenLocalMoveX(w.t, 1.0f, 0.5f).OnComplete(w.Note("x")))
          .AppendCallback(w.Note("middle"))
          .Append(TweenLocalMoveY(w.t, 1.0f, 0.5f).OnStart(w.Note("y.start")).OnComplete(w.Note("y")))
          .SetLoops(2, LoopType::Yoyo)
          .OnComplete(w.Note("complete"));
  w.Frames(10);
  seq.Kill(true);
  EXPECT_EQ(w.t->localPosition(), glm::vec3(0, 0, 0)) << "two yoyo loops end at the start";
  EXPECT_EQ(w.journal, (Journal{"x@10", "middle@10", "y.start@10", "y@10", "complete@10"}));
  EXPECT_FALSE(seq.IsActive());
}

TEST(Sequence, KillTweensOfDropsNestedTweensOfTheObject) {
  TweenWorld w;
  GameObject* other = w.world.CreateGameObject("Other");
  SequenceHandle seq = MakeSequence()
                           .Append(TweenLocalMoveX(w.t, 1.0f, 0.5f))
                           .Join(TweenLocalMoveX(other->transform(), 1.0f, 0.5f))
                           .OnComplete(w.Note("complete"));
  w.Frames(10);
  float stoppedAt = w.t->localPosition().x;
  // The returned count includes tweens nested in a sequence. The joined tween of the other object
  // plays on, and the sequence still completes in frame 30.
  EXPECT_EQ(KillTweensOf(w.t), 1);
  EXPECT_TRUE(seq.IsActive());
  EXPECT_FALSE(w.tweens().IsTweening(w.t));
  EXPECT_TRUE(w.tweens().IsTweening(other->transform()));
  w.Frames(20);
  EXPECT_EQ(w.t->localPosition().x, stoppedAt);
  EXPECT_EQ(other->transform()->localPosition().x, 1.0f);
  EXPECT_EQ(w.journal, Journal{"complete@30"});
}

TEST(Sequence, ACallbackMayKillItsOwnSequence) {
  TweenWorld w;
  // Declared before the chain because the callback captures the variable by reference. It is
  // assigned well before the first frame runs that callback.
  SequenceHandle seq;
  seq = MakeSequence()
            .AppendCallback([&] { seq.Kill(); })
            .Append(TweenLocalMoveX(w.t, 1.0f, 0.5f).OnStart(w.Note("move.start")))
            .AppendCallback(w.Note("late"))
            .OnKill(w.Note("kill"));
  w.Frames(40);
  // The kill takes effect inside the running update: the move that would start at the same moment
  // does not start.
  EXPECT_EQ(w.journal, Journal{"kill@1"});
  EXPECT_EQ(w.t->localPosition().x, 0.0f);
}

// These timelines have no length, so callbacks and completion all fall into frame 1, callbacks
// first.
TEST(Sequence, EmptyOrCallbackOnlySequencesCompleteOnTheirFirstUpdate) {
  TweenWorld w;
  MakeSequence().OnComplete(w.Note("empty"));
  MakeSequence().AppendCallback(w.Note("callback")).OnComplete(w.Note("complete"));
  w.Frames(2);
  EXPECT_EQ(w.journal, (Journal{"empty@1", "callback@1", "complete@1"}));
}

// One outer loop is 15 frames of interval, 30 for both inner loops and 15 for Y, 60 in all. The
// inner callback stands at the end of the inner forward loop, so it runs in frame 30 and again 60
// frames later.
TEST(Sequence, NestedSequencesPlayInsideTheirParent) {
  TweenWorld w;
  SequenceHandle inner = MakeSequence()
                             .Append(TweenLocalMoveX(w.t, 1.0f, 0.25f).SetEase(Ease::Linear))
                             .AppendCallback(w.Note("inner"))
                             .SetLoops(2, LoopType::Yoyo);
  MakeSequence()
      .AppendInterval(0.25f)
      .Append(inner)
      .Append(TweenLocalMoveY(w.t, 1.0f, 0.25f).SetEase(Ease::Linear))
      .SetLoops(2)
      .OnComplete(w.Note("complete"));
  w.Frames(30);  // interval, then the inner sequence's forward loop
  EXPECT_EQ(w.t->localPosition().x, 1.0f);
  w.Frames(15);  // its yoyo loop
  EXPECT_EQ(w.t->localPosition().x, 0.0f);
  w.Frames(14);
  EXPECT_NEAR(w.t->localPosition().y, 14.0f / 15.0f, 1e-5f);
  w.Frames(1);  // the outer loop 2 begins: everything back at the start
  EXPECT_EQ(w.t->localPosition(), glm::vec3(0, 0, 0));
  w.Frames(30);
  EXPECT_EQ(w.t->localPosition().x, 1.0f);
  w.Frames(30);
  EXPECT_EQ(w.t->localPosition(), glm::vec3(0, 1, 0));
  EXPECT_EQ(w.journal, (Journal{"inner@30", "inner@90", "complete@120"}));
}

}  // namespace
