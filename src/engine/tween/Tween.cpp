/*
 * Runs a tween through its delay, loops and callbacks, and leaves reading and writing the values
 * to Capture and Apply. A free tween is driven by Update, which uses up the delay and hands the
 * remaining time to Advance. A tween in a sequence is moved by SeekForward, which also ends in
 * Advance, and by SeekBack, which sets the position directly and stays silent. Callbacks and dying
 * objects can end the tween midway, so the code asks Stopped() after such steps and returns.
 * KillNow and Drop are the two ways to end.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

// Seeking backwards writes values only: no callback runs meanwhile.
struct SilentScope {
  // A counter rather than a flag: a sequence seeking back opens one scope and its children open
  // more, and the silence must last until the outermost closes.
  explicit SilentScope(int* d) : depth(d) {
    if (depth) ++*depth;
  }
  ~SilentScope() {
    if (depth) --*depth;
  }
  SilentScope(const SilentScope&) = delete;
  SilentScope& operator=(const SilentScope&) = delete;
  int* depth;
};

}  // namespace

Tween::~Tween() { ReleaseId(); }

// Clearing the id makes a second call do nothing, as when the destructor runs after a kill.
void Tween::ReleaseId() {
  if (_id.IsNull()) return;
  TweenManager::Unregister(_id);
  _id = TweenId{};
}

// ---------------------------------------------------------------- settings

void Tween::SetEase(Ease ease, float overshoot, float period) {
  _ease = ease;
  _overshoot = overshoot;
  _period = period;
  // EaseAt prefers a custom curve, so one left here would hide the new ease.
  _customEase = nullptr;
}

void Tween::SetEase(EaseFunction ease) {
  if (!ease) {
    Log::Warning("Tween SetEase: the custom ease is empty; keeping the current ease");
    return;
  }
  _customEase = std::move(ease);
}

void Tween::SetDelay(double seconds) {
  if (_parent) {
    Log::Warning("Tween SetDelay: ignored for a tween inside a sequence");
    return;
  }
  if (_updatedOnce) {
    Log::Warning("Tween SetDelay: ignored once the tween has started");
    return;
  }
  // Written as a negated comparison so that NaN is caught too.
  if (!(seconds >= 0.0) || !std::isfinite(seconds)) {
    Log::Warning("Tween SetDelay: the delay must be a finite number of seconds, 0 or more; using 0");
    seconds = 0.0;
  }
  _delay = seconds;
  _delayLeft = seconds;
}

void Tween::SetLoops(int loops, LoopType type) {
  if (_parent) {
    Log::Warning("Tween SetLoops: ignored for a tween inside a sequence");
    return;
  }
  if (type == LoopType::Incremental && !SupportsIncremental()) {
    Log::Warning("Tween SetLoops: this tween cannot loop incrementally; playing the loops as Restart");
    type = LoopType::Restart;
  }
  // Any negative count is stored as -1, meaning endless, and 0 becomes one loop.
  _loops = loops < 0 ? -1 : std::max(loops, 1);
  _loopType = type;
}

void Tween::SetRelative(bool relative) {
  if (!SupportsRelative()) {
    Log::Warning("Tween SetRelative: this tween has no relative mode");
    return;
  }
  if (_captured) {
    Log::Warning("Tween SetRelative: ignored once the tween has read its start value");
    return;
  }
  _relative = relative;
}

// Keeps the id, not the pointer, so LinksAlive() can still ask about an object that is gone.
void Tween::SetTarget(const Object* target) { _target = target ? target->GetInstanceId() : ObjectId{}; }

void Tween::SetLink(const Object* link) { _link = link ? link->GetInstanceId() : ObjectId{}; }

void Tween::SetFrom() {
  if (!SupportsFrom()) {
    Log::Warning("Tween From: this tween cannot play from a value");
    return;
  }
  if (_parent || _updatedOnce || _captured) {
    Log::Warning("Tween From: only before the tween starts and before it goes into a sequence");
    return;
  }
  _from = true;
  if (Stopped()) return;
  // Stops Advance() from capturing again later, when the target already holds the value applied
  // below.
  _captured = true;
  Capture();
  if (Stopped()) return;
  // Writes the value for progress 0 now, so it also shows while a delay runs.
  Apply(0, 0.0);
}

void Tween::SetDuration(double seconds) {
  _duration = (seconds >= 0.0 && std::isfinite(seconds)) ? seconds : 0.0;
}

// ---------------------------------------------------------------- state

double Tween::Elapsed(bool includeLoops) const {
  // The last loop never enters _completedLoops; it ends with _position at the full duration. A
  // finished tween with 3 loops of 2 s gives 2 * 2 + 2 = 6, equal to Duration(true).
  return includeLoops ? _completedLoops * _duration + _position : _position;
}

double Tween::Duration(bool includeLoops) const {
  if (!includeLoops) return _duration;
  if (_loops < 0) return std::numeric_limits<double>::infinity();
  return _duration * _loops;
}

bool Tween::LinksAlive() const {
  return (_target.IsNull() || ObjectRegistry::IsAlive(_target)) &&
         (_link.IsNull() || ObjectRegistry::IsAlive(_link));
}

bool Tween::Involves(ObjectId object) const {
  return !object.IsNull() && (object == _target || object == _link);
}

double Tween::EasedProgress(int loop, double loopProgress) const {
  double p = loopProgress;
  // Turned round before easing, so the way back retraces the same curve: progress 0.25 of loop 1
  // is eased as 0.75.
  if (_loopType == LoopType::Yoyo && loop % 2 == 1) p = 1.0 - p;
  if (!_customEase && _ease == Ease::Linear) return std::clamp(p, 0.0, 1.0);
  return EaseAt(static_cast<float>(p));
}

float Tween::EaseAt(float u) const {
  if (_customEase) return _customEase(u);
  return EaseValue(_ease, u, _overshoot, _period);
}

bool Tween::IsSeekingBack() const { return _manager && _manager->_silent > 0; }

// More than a test: it drops the tween on the spot if its target or link has died. It also asks
// the parent, so a child stops when a sequence around it has ended.
bool Tween::Stopped() {
  if (_killed || _lost) return true;
  if (!LinksAlive()) {
    Drop();
    return true;
  }
  return _parent && _parent->Stopped();
}

void Tween::Invoke(TweenCallback& slot) {
  if (!slot || IsSeekingBack()) return;
  // Run a moved-out copy: the callback may replace its own slot (or kill the tween) meanwhile.
  TweenCallback fn = std::move(slot);
  slot = nullptr;
  try {
    fn();
  } catch (...) {
    // Put back even after a throw, so a callback that runs repeatedly is not lost.
    if (!slot) slot = std::move(fn);
    throw;
  }
  if (!slot) slot = std::move(fn);
}

// ---------------------------------------------------------------- control

void Tween::Kill(bool complete) {
  if (!IsActive()) return;
  if (complete) {
    Complete();
    if (!IsActive()) return;
  }
  KillNow(true);
}

void Tween::Complete() {
  if (Stopped()) return;
  _delayLeft = 0.0;
  _updatedOnce = true;
  // An endless tween finishes the loop it is in: with 4 done, the total becomes 5.
  if (_loops < 0) _loops = _completedLoops + 1;
  if (_complete) return;
  double remaining = std::max(0.0, Duration(true) - Elapsed(true));
  Advance(remaining);
  // A nested tween is left alive, because its sequence may still play it backwards.
  if (_complete && !_parent && !Stopped()) KillNow(true);
}

void Tween::Update(double scaledDelta, double unscaledDelta) {
  if (!IsActive() || _paused) return;
  if (Stopped()) return;
  _updatedOnce = true;
  double dt = _unscaled ? unscaledDelta : scaledDelta;
  if (!(dt > 0.0)) dt = 0.0;
  if (_delayLeft > 0.0) {
    _delayLeft -= dt;
    if (_delayLeft > TweenTimeTolerance(_delay)) return;
    // Time beyond the delay goes into playing: with 0.1 s left and a step of 0.25 s, the tween
    // advances by 0.15 s.
    dt = std::max(0.0, -_delayLeft);
    _delayLeft = 0.0;
  }
  Advance(dt);
  if (_complete && !Stopped()) KillNow(true);
}

// ---------------------------------------------------------------- playing

void Tween::Advance(double dt) {
  // Read on the first advance, after any delay, so the tween starts from the value the target has
  // by then.
  if (!_captured) {
    _captured = true;
    Capture();
    if (Stopped()) return;
  }
  if (!_started) {
    _started = true;
    Invoke(_onStart);
    if (Stopped()) return;
  }
  const double d = _duration;
  if (d <= kTweenTimeEpsilon) {
    // No length: finite loops all end in this update, endless ones one loop per update.
    for (;;) {
      bool last = _loops >= 0 && _completedLoops + 1 >= _loops;
      _position = 0.0;
      Apply(_completedLoops, 1.0);
      if (Stopped()) return;
      if (last) {
        FinishLastLoop();
        return;
      }
      ++_completedLoops;
      Invoke(_onStepComplete);
      if (Stopped()) return;
      // Without this return an endless tween of no length would never leave the loop.
      if (_loops < 0) {
        Invoke(_onUpdate);
        return;
      }
    }
  }
  _position += dt;
  // A long step can finish several loops: with d = 1, position 0.5 and dt = 2, two loops end, each
  // with its own step callback, and 0.5 remains.
  while (_position >= d - TweenTimeTolerance(d)) {
    bool last = _loops >= 0 && _completedLoops + 1 >= _loops;
    if (last) {
      _position = d;
      Apply(_completedLoops, 1.0);
      if (Stopped()) return;
      FinishLastLoop();
      return;
    }
    Apply(_completedLoops, 1.0);
    if (Stopped()) return;
    // The tolerance can end a loop slightly early, which would leave a position just below 0.
    _position = std::max(0.0, _position - d);
    ++_completedLoops;
    Invoke(_onStepComplete);
    if (Stopped()) return;
  }
  Apply(_completedLoops, _position / d);
  if (Stopped()) return;
  Invoke(_onUpdate);
}

void Tween::FinishLastLoop() {
  Invoke(_onUpdate);
  if (Stopped()) return;
  Invoke(_onStepComplete);
  if (Stopped()) return;
  // Set before the callback, so the tween already counts as complete while _onComplete runs.
  _complete = true;
  Invoke(_onComplete);
}

void Tween::SeekForward(double elapsed) {
  elapsed = std::clamp(elapsed, 0.0, Duration(true));
  double now = 0.0;
  if (_started) {
    if (_complete) return;
    now = Elapsed(true);
    // A started tween that would not move returns without an update callback. One not yet started
    // goes on even at 0, so that Advance() can start it.
    if (elapsed <= now) return;
  }
  Advance(elapsed - now);
}

void Tween::SeekBack(double local) {
  if (!_started) return;
  const double d = _duration;
  int loop = 0;
  double pos = 0.0;
  double progress = 0.0;
  if (d <= kTweenTimeEpsilon) {
    if (local >= 0.0) return;  // still at or past it
  } else {
    double target = std::clamp(local, 0.0, Duration(true));
    if (std::fabs(target - Elapsed(true)) <= kTweenTimeEpsilon) return;  // already there
    loop = static_cast<int>(std::floor(target / d));
    // At the very end the division gives one loop too many. For 3 loops of 2 s, local 6 gives 3,
    // capped to 2 with progress 1, while 4.5 gives loop 2 with progress 0.25.
    if (_loops >= 0) loop = std::min(loop, _loops - 1);
    loop = std::max(loop, 0);
    pos = std::clamp(target - loop * d, 0.0, d);
    progress = pos / d;
  }
  _completedLoops = loop;
  _position = pos;
  // Lets the tween finish again on the way forward; _started stays set, so _onStart does not run
  // twice.
  _complete = false;
  SilentScope silent(_manager ? &_manager->_silent : nullptr);
  Apply(loop, progress);
}

void Tween::KillNow(bool runOnKill) {
  if (_killed || _lost) return;
  // Marked and released before the callback runs, so a second kill from inside _onKill returns at
  // once.
  _killed = true;
  ReleaseId();
  OnKilled();
  if (_manager) _manager->_dirty = true;
  if (runOnKill) Invoke(_onKill);
}

// Ends the tween as KillNow does, but without _onKill. Both functions test both flags, so a tween
// is either killed or lost, not both.
void Tween::Drop() {
  if (_killed || _lost) return;
  _lost = true;
  ReleaseId();
  OnKilled();
  if (_manager) _manager->_dirty = true;
}

}  // namespace engine
