/*
 * Builds a sequence's timeline through chained calls, each returning the handle for the next. A
 * building call first finds the sequence through GetSequence; if that or a later check fails, the
 * reason is logged, the timeline stays as it was and the chain goes on. Tweens are added through
 * the manager, while intervals and callbacks are checked here and go straight to the sequence. The
 * settings forward to TweenHandle and differ only in the type they return.
 */
#include "engine/tween/SequenceHandle.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

// NaN fails the first comparison and infinity the second test. Either would otherwise end up in
// the timeline's length.
bool ValidSeconds(float seconds, const char* what) {
  if (seconds >= 0.0f && std::isfinite(seconds)) return true;
  Log::Error(std::string(what) + ": the time must be a finite number of seconds, 0 or more");
  return false;
}

}  // namespace

Sequence* SequenceHandle::GetSequence(const char* what) const {
  Tween* t = Get();
  if (!t) {
    Log::Error(std::string(what) + ": the sequence is not active");
    return nullptr;
  }
  Sequence* s = t->AsSequence();
  if (!s) Log::Error(std::string(what) + ": the handle is not a sequence");
  return s;
}

// On an empty timeline, tweens of 0.3 s and 0.5 s start at 0 and 0.3, and the end moves to 0.8.
SequenceHandle SequenceHandle::Append(TweenHandle tween) const {
  if (Sequence* s = GetSequence("Sequence Append"))
    s->manager()->Insert(s, s->EndTime(), tween.Get(), "Sequence Append");
  return *this;
}

// After an interval this is the start of the gap, not its end: Append of 0.3 s,
// AppendInterval(0.2), then Join starts at 0.3.
SequenceHandle SequenceHandle::Join(TweenHandle tween) const {
  if (Sequence* s = GetSequence("Sequence Join"))
    s->manager()->Insert(s, s->LastStart(), tween.Get(), "Sequence Join");
  return *this;
}

SequenceHandle SequenceHandle::Insert(float atSeconds, TweenHandle tween) const {
  if (Sequence* s = GetSequence("Sequence Insert"))
    s->manager()->Insert(s, atSeconds, tween.Get(), "Sequence Insert");
  return *this;
}

SequenceHandle SequenceHandle::AppendInterval(float seconds) const {
  Sequence* s = GetSequence("Sequence AppendInterval");
  if (s && s->CanChange("Sequence AppendInterval") && ValidSeconds(seconds, "Sequence AppendInterval"))
    s->AppendInterval(seconds);
  return *this;
}

// A callback takes no time, so a tween appended next has the same start. Equal starts keep their
// order, so the callback runs first.
SequenceHandle SequenceHandle::AppendCallback(TweenCallback fn) const {
  Sequence* s = GetSequence("Sequence AppendCallback");
  if (s && s->CanChange("Sequence AppendCallback")) s->InsertCallback(s->EndTime(), std::move(fn));
  return *this;
}

SequenceHandle SequenceHandle::InsertCallback(float atSeconds, TweenCallback fn) const {
  Sequence* s = GetSequence("Sequence InsertCallback");
  // A time past the current end lengthens the timeline: 2 s on a 1.5 s sequence makes it 2 s long.
  if (s && s->CanChange("Sequence InsertCallback") && ValidSeconds(atSeconds, "Sequence InsertCallback"))
    s->InsertCallback(atSeconds, std::move(fn));
  return *this;
}

SequenceHandle SequenceHandle::SetEase(Ease ease) const {
  // The base class name is needed; without it the function would call itself forever. The same
  // goes for the settings below.
  TweenHandle::SetEase(ease);
  return *this;
}

SequenceHandle SequenceHandle::SetEase(Ease ease, float overshoot, float period) const {
  TweenHandle::SetEase(ease, overshoot, period);
  return *this;
}

SequenceHandle SequenceHandle::SetEase(EaseFunction ease) const {
  TweenHandle::SetEase(std::move(ease));
  return *this;
}

SequenceHandle SequenceHandle::SetDelay(float seconds) const {
  TweenHandle::SetDelay(seconds);
  return *this;
}

SequenceHandle SequenceHandle::SetLoops(int loops, LoopType type) const {
  TweenHandle::SetLoops(loops, type);
  return *this;
}

SequenceHandle SequenceHandle::SetUpdate(bool unscaled) const {
  TweenHandle::SetUpdate(unscaled);
  return *this;
}

SequenceHandle SequenceHandle::SetLink(const Object* link) const {
  TweenHandle::SetLink(link);
  return *this;
}

// fn arrives by value, so it is moved along instead of being copied again, as in the other
// callback setters.
SequenceHandle SequenceHandle::OnStart(TweenCallback fn) const {
  TweenHandle::OnStart(std::move(fn));
  return *this;
}

SequenceHandle SequenceHandle::OnUpdate(TweenCallback fn) const {
  TweenHandle::OnUpdate(std::move(fn));
  return *this;
}

SequenceHandle SequenceHandle::OnStepComplete(TweenCallback fn) const {
  TweenHandle::OnStepComplete(std::move(fn));
  return *this;
}

SequenceHandle SequenceHandle::OnComplete(TweenCallback fn) const {
  TweenHandle::OnComplete(std::move(fn));
  return *this;
}

SequenceHandle SequenceHandle::OnKill(TweenCallback fn) const {
  TweenHandle::OnKill(std::move(fn));
  return *this;
}

}  // namespace engine
