#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Sequence;
class TweenManager;

// One animation, owned by a TweenManager (game code holds a TweenHandle, never a Tween*).
// Subclasses say what is animated: Capture() reads the start value, Apply() writes the value
// for a point of a loop. Everything about time lives here.
//
// How a tween plays (the manager runs Update once per frame, after tasks resume):
//  - A tween counts from the first manager update after it was made. That update advances it by
//    the whole delta of its frame (scaled game time, or real time with SetUnscaled), so after k
//    frames of dt it stands at k * dt. Tweens made inside the update pass (in a tween callback)
//    are first updated in the next frame.
//  - The delay runs first, once (not before every loop). When the delay is over, the start value
//    is read (Capture) and OnStart runs; the rest of that frame's delta already plays.
//  - The value written each update is the one for the tween's time; crossing the end of a loop
//    writes that loop's end value first, then the value in the new loop (a Restart loop shows
//    its start value on the frame it begins). At the end the final value (the end value, or the
//    start value for an even number of yoyo loops) is written exactly, then OnUpdate,
//    OnStepComplete and OnComplete run once, in that update, and the tween is killed (OnKill).
//  - Callbacks may make, kill or complete any tween, their own included; a killed tween reads
//    inactive at once and its memory goes after the pass.
//  - A tween dies with its target: once the target object (or the link, see SetLink) reads as
//    destroyed, the tween is dropped at its next update, or right after the callback that
//    destroyed it, without any callback and without touching the object again.
//  - An exception out of a callback, getter or setter is logged and drops the tween silently.
class Tween {
 public:
  Tween() = default;
  virtual ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // ---- settings
  void SetEase(Ease ease, float overshoot = kDefaultOvershoot, float period = 0.0f);
  void SetEase(EaseFunction ease);
  // Seconds before the first loop. Only before the tween started; ignored inside a sequence
  // once added (the sequence placed the tween already).
  void SetDelay(double seconds);
  // loops < 0 repeats forever; 0 counts as 1.
  void SetLoops(int loops, LoopType type = LoopType::Restart);
  void SetUnscaled(bool unscaled) { _unscaled = unscaled; }
  // The end value is an offset from the start value.
  void SetRelative(bool relative);
  // The object the tween animates: it dies with it, and KillTweensOf finds it by it.
  void SetTarget(const Object* target);
  // A second object the tween dies with (say the component whose callbacks it runs).
  void SetLink(const Object* link);
  // Plays from the given value to the current one: reads the current value now and writes the
  // given one at once. Only before the tween started, and only for value tweens.
  void SetFrom();
  void SetOnStart(TweenCallback fn) { _onStart = std::move(fn); }
  void SetOnUpdate(TweenCallback fn) { _onUpdate = std::move(fn); }
  void SetOnStepComplete(TweenCallback fn) { _onStepComplete = std::move(fn); }
  void SetOnComplete(TweenCallback fn) { _onComplete = std::move(fn); }
  void SetOnKill(TweenCallback fn) { _onKill = std::move(fn); }

  // ---- state
  TweenId id() const { return _id; }
  TweenManager* manager() const { return _manager; }
  bool IsActive() const { return !_killed && !_lost; }
  bool IsPaused() const { return _paused; }
  bool IsNested() const { return _parent != nullptr; }
  bool HasStarted() const { return _started; }
  bool IsComplete() const { return _complete; }
  bool IsUnscaled() const { return _unscaled; }
  double Delay() const { return _delay; }
  // Time played, not counting the delay; with includeLoops, over every loop so far.
  double Elapsed(bool includeLoops = true) const;
  // One loop's length, or every loop's (infinite for endless loops). Without the delay.
  double Duration(bool includeLoops = true) const;
  int Loops() const { return _loops; }
  int CompletedLoops() const { return _completedLoops; }
  LoopType loopType() const { return _loopType; }
  Ease ease() const { return _ease; }
  ObjectId target() const { return _target; }
  ObjectId link() const { return _link; }
  // The target and the link (where set) are both still alive.
  bool LinksAlive() const;
  bool Involves(ObjectId object) const;
  virtual Sequence* AsSequence() { return nullptr; }

  // ---- control. Through TweenManager (or a handle) from game code: it guards the callbacks.
  void Pause() { _paused = true; }
  void Play() { _paused = false; }
  // Stops the tween. With complete, first jumps to the end: see Complete.
  void Kill(bool complete = false);
  // Jumps to the end, running on the way the callbacks a play to the end would run (loop ends,
  // a sequence's callbacks and nested tweens), then OnComplete, then kills the tween. An endless
  // tween ends at the end of its current loop.
  void Complete();

  // The frame step of a tween the manager owns directly: delay, then play.
  void Update(double scaledDelta, double unscaledDelta);

 protected:
  // Reads the start values. Runs once, when play first reaches the tween.
  virtual void Capture() {}
  // Writes the value at loopProgress in [0, 1] (linear time) of the given loop (0-based).
  virtual void Apply(int loop, double loopProgress) = 0;
  virtual bool SupportsRelative() const { return false; }
  virtual bool SupportsFrom() const { return false; }
  virtual bool SupportsIncremental() const { return true; }
  // After the tween was killed or dropped.
  virtual void OnKilled() {}
  // Drops nested tweens that involve the object; returns how many.
  virtual int DropNestedOf(ObjectId object) {
    (void)object;
    return 0;
  }
  virtual bool NestedInvolve(ObjectId object) const {
    (void)object;
    return false;
  }

  void SetDuration(double seconds);
  // The eased progress for a point of a loop: yoyo loops run backwards.
  double EasedProgress(int loop, double loopProgress) const;
  // The tween's curve at u in [0, 1].
  float EaseAt(float u) const;
  bool IsRelative() const { return _relative; }
  bool IsFrom() const { return _from; }
  bool IsSeekingBack() const;
  // True once the tween (or the sequence holding it) is killed or its target died; in the
  // latter case drops the tween. Check it after every callback.
  bool Stopped();
  // Runs a callback; the callback may replace itself or kill the tween meanwhile.
  void Invoke(TweenCallback& fn);

 private:
  friend class TweenManager;
  friend class Sequence;

  void Advance(double dt);
  void FinishLastLoop();
  // Inside a sequence: move the tween's own clock to `elapsed` (clamped to its length).
  void SeekForward(double elapsed);
  void SeekBack(double elapsed);
  void KillNow(bool runOnKill);
  void Drop();  // killed silently (dead target, exception)
  void ReleaseId();

  TweenManager* _manager = nullptr;
  Tween* _parent = nullptr;  // the sequence holding this tween
  TweenId _id;
  ObjectId _target;
  ObjectId _link;

  Ease _ease = kDefaultEase;
  float _overshoot = kDefaultOvershoot;
  float _period = 0.0f;
  EaseFunction _customEase;
  double _duration = 0.0;
  double _delay = 0.0;
  double _delayLeft = 0.0;
  int _loops = 1;
  LoopType _loopType = LoopType::Restart;
  bool _unscaled = false;
  bool _relative = false;
  bool _from = false;

  TweenCallback _onStart, _onUpdate, _onStepComplete, _onComplete, _onKill;

  double _position = 0.0;  // time within the current loop
  int _completedLoops = 0;
  bool _updatedOnce = false;
  bool _captured = false;
  bool _started = false;
  bool _complete = false;
  bool _paused = false;
  bool _killed = false;
  bool _lost = false;
};

}  // namespace engine
