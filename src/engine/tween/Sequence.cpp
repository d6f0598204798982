/*
 * Plays a sorted list of tweens and callbacks by moving one time position along it. The insert
 * functions fill the list and stretch the duration before play. After that, Apply turns eased
 * progress into a time, rewinds for a new loop unless the type is Yoyo, and MoveTo seeks the
 * children forward or back to that time. A callback can end the sequence during such a walk, so
 * the walks ask Stopped() after moving a child and leave at once.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

Sequence::Sequence() { SetEase(Ease::Linear); }

Sequence::~Sequence() = default;

bool Sequence::CanChange(const char* what) const {
  if (!IsActive()) {
    Log::Error(std::string(what) + ": the sequence is no longer active");
    return false;
  }
  // _updatedOnce is set by the first update even while a delay is still running, so building ends
  // there and not when the first item plays.
  if (_updatedOnce || HasStarted()) {
    Log::Error(std::string(what) + ": the sequence has started playing; build it before it plays");
    return false;
  }
  if (IsNested()) {
    Log::Error(std::string(what) + ": the sequence is inside another sequence; build it before nesting it");
    return false;
  }
  return true;
}

void Sequence::Insert(Item item) {
  auto at = std::upper_bound(_items.begin(), _items.end(), item.start,
                             [](double start, const Item& other) { return start < other.start; });
  _items.insert(at, std::move(item));
}

void Sequence::InsertTween(double at, std::unique_ptr<Tween> tween) {
  Tween* child = tween.get();
  child->_parent = this;
  child->_paused = false;
  // This must precede the end time below: an endless child has an infinite Duration(true), which
  // would leave the timeline without a usable length.
  if (child->_loops < 0) {
    Log::Warning("Sequence: a nested tween cannot loop forever; it plays one loop");
    child->_loops = 1;
  }
  // A child at 1 s with a 0.5 s delay and 3 loops of 2 s ends at 1 + 0.5 + 6 = 7.5 s.
  _end = std::max(_end, at + child->_delay + child->Duration(true));
  _lastStart = at;
  Item item;
  item.start = at;
  item.tween = std::move(tween);
  Insert(std::move(item));
  SetDuration(_end);
}

void Sequence::InsertCallback(double at, TweenCallback fn) {
  _end = std::max(_end, at);
  _lastStart = at;
  Item item;
  item.start = at;
  item.callback = std::move(fn);
  Insert(std::move(item));
  SetDuration(_end);
}

void Sequence::AppendInterval(double seconds) {
  _lastStart = _end;
  _end += seconds;
  SetDuration(_end);
}

double Sequence::LocalTime(const Item& item, double time) const {
  return time - item.start - item.tween->_delay;
}

void Sequence::Apply(int loop, double loopProgress) {
  // An ease that overshoots is held at the ends of the timeline: progress 1.1 on 4 s gives 4 s.
  double time = std::clamp(EasedProgress(loop, loopProgress), 0.0, 1.0) * _end;
  if (loop != _lastLoop) {
    // Yoyo needs no rewind, because its next loop sets out from where the last one ended.
    if (loopType() != LoopType::Yoyo) Rewind();
    _lastLoop = loop;
    if (Stopped()) return;
  }
  MoveTo(time);
}

void Sequence::MoveTo(double time) {
  // Equal times count as forward, so the first move to 0 starts the items placed at 0.
  if (time >= _timeline) {
    for (size_t i = 0; i < _items.size(); ++i) {
      Item& item = _items[i];
      if (!item.tween) {
        if (!item.fired && item.start <= time + kTweenTimeEpsilon) {
          // Set before the call, so a callback that throws still counts as run in this pass.
          item.fired = true;
          Invoke(item.callback);
          if (Stopped()) return;
        }
        continue;
      }
      Tween* child = item.tween.get();
      if (!child->IsActive()) continue;
      if (!child->LinksAlive()) {
        child->Drop();
        continue;
      }
      double local = LocalTime(item, time);
      // The walk goes on, since a later item with a shorter delay may already be due.
      if (local < -kTweenTimeEpsilon) continue;  // not reached yet
      child->SeekForward(local);
      if (Stopped()) return;
    }
  } else {
    // Last to first, so where two children write the same value, the earlier one has the final
    // word.
    for (size_t i = _items.size(); i-- > 0;) {
      Item& item = _items[i];
      if (!item.tween) {
        // Back before a callback (or back at the very start): it runs again on the way forward.
        if (item.start > time + kTweenTimeEpsilon || time <= kTweenTimeEpsilon) item.fired = false;
        continue;
      }
      Tween* child = item.tween.get();
      if (!child->IsActive()) continue;
      if (!child->LinksAlive()) {
        child->Drop();
        continue;
      }
      child->SeekBack(LocalTime(item, time));
      if (Stopped()) return;
    }
  }
  _timeline = time;
}

void Sequence::Rewind() {
  for (size_t i = _items.size(); i-- > 0;) {
    Item& item = _items[i];
    if (!item.tween) {
      item.fired = false;
      continue;
    }
    Tween* child = item.tween.get();
    if (!child->IsActive() || !child->HasStarted()) continue;
    if (!child->LinksAlive()) {
      child->Drop();
      continue;
    }
    // A time before the start also resets children without length, which ignore a seek to 0.
    child->SeekBack(-1.0);
    if (Stopped()) return;
  }
  _timeline = 0.0;
}

void Sequence::OnKilled() {
  // Nested tweens read inactive with the sequence.
  for (auto& item : _items)
    if (item.tween) item.tween->ReleaseId();
}

int Sequence::DropNestedOf(ObjectId object) {
  int count = 0;
  for (auto& item : _items) {
    Tween* child = item.tween.get();
    if (!child || !child->IsActive()) continue;
    // A matching child goes as a whole and counts once; only the others are searched inside.
    if (child->Involves(object)) {
      child->Drop();
      ++count;
    } else {
      count += child->DropNestedOf(object);
    }
  }
  return count;
}

bool Sequence::NestedInvolve(ObjectId object) const {
  for (const auto& item : _items) {
    const Tween* child = item.tween.get();
    if (child && child->IsActive() && (child->Involves(object) || child->NestedInvolve(object))) return true;
  }
  return false;
}

}  // namespace engine
