/*
 * Keeps a list of owned tweens, steps them, and gives out ids that can be checked after a tween is
 * gone. Add registers a tween in a process-wide slot table and appends it to _tweens; Resolve
 * turns its id back into a pointer. Calls that may run user callbacks sit between BeginBusy and
 * EndBusy and go through Guarded. Until the outermost EndBusy the list may grow or gain null
 * entries but is not compacted, so a running loop's indexes stay right.
 */
#include "engine/tween/TweenManager.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace {

// The generation outlives each tween in the slot and tells an old id from the current one.
struct TweenSlot {
  Tween* tween = nullptr;
  uint32_t generation = 1;
  bool used = false;
};

// Process-wide and never freed, so that handles and tweens outliving static destruction order
// (a world kept in a static) still find a valid table.
std::vector<TweenSlot>& Slots() {
  static auto* slots = new std::vector<TweenSlot>(1);  // slot 0 is the null id
  return *slots;
}

std::vector<uint32_t>& FreeSlots() {
  static auto* freeSlots = new std::vector<uint32_t>();
  return *freeSlots;
}

}  // namespace

// ---------------------------------------------------------------- ids

TweenId TweenManager::Register(Tween* tween) {
  auto& slots = Slots();
  auto& freeSlots = FreeSlots();
  uint32_t index;
  if (!freeSlots.empty()) {
    index = freeSlots.back();
    freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  // Taken after emplace_back, which may reallocate the table and leave an earlier reference
  // dangling.
  TweenSlot& s = slots[index];
  s.tween = tween;
  s.used = true;
  return TweenId{index, s.generation};
}

void TweenManager::Unregister(TweenId id) {
  auto& slots = Slots();
  if (id.index == 0 || id.index >= slots.size()) return;
  TweenSlot& s = slots[id.index];
  // A stale or repeated id stops here, so an index cannot enter the free list twice and go to two
  // tweens.
  if (!s.used || s.generation != id.generation) return;
  s.tween = nullptr;
  s.used = false;
  // Retires the ids given out so far: once slot 3 is freed at generation 1, id {3, 1} no longer
  // matches generation 2. Wrapping skips 0, the generation of a default TweenId.
  if (++s.generation == 0) s.generation = 1;
  FreeSlots().push_back(id.index);
}

Tween* TweenManager::Resolve(TweenId id) {
  const auto& slots = Slots();
  if (id.index == 0 || id.index >= slots.size()) return nullptr;
  const TweenSlot& s = slots[id.index];
  return s.used && s.generation == id.generation ? s.tween : nullptr;
}

// ---------------------------------------------------------------- lifetime

TweenManager::~TweenManager() {
  // The world is going away: no callbacks, the tweens just stop.
  for (auto& tween : _tweens) {
    if (!tween) continue;
    tween->_killed = true;
    tween->ReleaseId();
    tween->OnKilled();
  }
  std::vector<std::unique_ptr<Tween>> doomed;
  // Empties _tweens before the tweens are destroyed, so a captured object that calls the manager
  // from its destructor finds an empty list.
  doomed.swap(_tweens);
}

// A failure reported by GuardedCall drops this tween alone, and the caller's loop goes on to the
// next one.
template <class F>
void TweenManager::Guarded(Tween* tween, F&& f) {
  if (!GuardedCall("a tween callback, getter or setter (the tween is dropped)", std::forward<F>(f)))
    tween->Drop();
}

void TweenManager::EndBusy() {
  // A callback under Update that calls Kill raises _busy to 2; the inner EndBusy brings it to 1
  // and returns, and Update's own brings it to 0 and sweeps.
  if (--_busy > 0 || !_dirty) return;
  _dirty = false;
  // Dead tweens leave the list first and are freed after, so that whatever their callbacks
  // captured may call back into the manager while it goes.
  std::vector<std::unique_ptr<Tween>> dead;
  // Compacts in creation order: with [A, null, ended B, C], A stays at 0, C moves to 1, B goes to
  // dead and the list is cut to 2.
  size_t kept = 0;
  for (size_t i = 0; i < _tweens.size(); ++i) {
    if (_tweens[i] && _tweens[i]->IsActive()) {
      if (kept != i) _tweens[kept] = std::move(_tweens[i]);
      ++kept;
    } else if (_tweens[i]) {
      dead.push_back(std::move(_tweens[i]));
    }
  }
  _tweens.resize(kept);
  dead.clear();
}

// Passes ownership to the caller, or returns null when the tween is not in the list. It leaves a
// null entry instead of erasing, because a loop further up the stack may hold an index; _dirty
// lets a later EndBusy close the gap.
std::unique_ptr<Tween> TweenManager::Detach(Tween* tween) {
  for (size_t i = _tweens.size(); i-- > 0;) {
    if (_tweens[i].get() == tween) {
      std::unique_ptr<Tween> out = std::move(_tweens[i]);
      _dirty = true;
      return out;
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------- frame

void TweenManager::Update(double scaledDelta, double unscaledDelta) {
  if (_updating) {
    Log::Error("TweenManager Update: called from inside a tween update; ignored");
    return;
  }
  _updating = true;
  BeginBusy();
  // Tweens made during this pass are past `count`: they start counting next frame.
  const size_t count = _tweens.size();
  for (size_t i = 0; i < count; ++i) {
    // Fetched by index on each pass, since a callback may add a tween and reallocate the vector;
    // the tween object itself does not move.
    Tween* tween = _tweens[i].get();
    if (!tween || !tween->IsActive()) continue;
    Guarded(tween, [&] { tween->Update(scaledDelta, unscaledDelta); });
  }
  _updating = false;
  EndBusy();
}

TweenHandle TweenManager::Add(std::unique_ptr<Tween> tween) {
  if (!tween) {
    Log::Error("TweenManager Add: the tween is null");
    return TweenHandle();
  }
  if (tween->_manager || !tween->_id.IsNull()) {
    Log::Error("TweenManager Add: the tween belongs to a manager already");
    return TweenHandle();
  }
  tween->_manager = this;
  tween->_id = Register(tween.get());
  // Copied now because the move below leaves tween null.
  TweenId id = tween->_id;
  _tweens.push_back(std::move(tween));
  return TweenHandle(id);
}

SequenceHandle TweenManager::CreateSequence(const Object* link) {
  auto sequence = std::make_unique<Sequence>();
  sequence->SetLink(link);
  return SequenceHandle(Add(std::move(sequence)).id());
}

// ---------------------------------------------------------------- queries and bulk control

int TweenManager::KillTweensOf(const Object* object, bool complete) {
  if (!object) return 0;
  const ObjectId id = object->GetInstanceId();
  int count = 0;
  BeginBusy();
  // Fixed before the loop, so tweens that callbacks add during the kill are left running.
  const size_t n = _tweens.size();
  for (size_t i = 0; i < n; ++i) {
    Tween* tween = _tweens[i].get();
    if (!tween || !tween->IsActive()) continue;
    if (tween->Involves(id)) {
      ++count;
      Guarded(tween, [&] { tween->Kill(complete); });
    } else {
      count += tween->DropNestedOf(id);
    }
  }
  EndBusy();
  return count;
}

int TweenManager::KillAll(bool complete) {
  int count = 0;
  BeginBusy();
  const size_t n = _tweens.size();
  for (size_t i = 0; i < n; ++i) {
    Tween* tween = _tweens[i].get();
    if (!tween || !tween->IsActive()) continue;
    ++count;
    Guarded(tween, [&] { tween->Kill(complete); });
  }
  EndBusy();
  return count;
}

bool TweenManager::IsTweening(const Object* object) const {
  if (!object) return false;
  const ObjectId id = object->GetInstanceId();
  for (const auto& tween : _tweens) {
    // A tween whose link has died can still be in the list, but no longer counts.
    if (!tween || !tween->IsActive() || !tween->LinksAlive()) continue;
    if (tween->Involves(id) || tween->NestedInvolve(id)) return true;
  }
  return false;
}

int TweenManager::ActiveCount() const {
  int count = 0;
  for (const auto& tween : _tweens)
    if (tween && tween->IsActive()) ++count;
  return count;
}

// ---------------------------------------------------------------- control through handles

namespace {

// Returns true when the caller must stop. It dereferences the tween, so callers test for null
// first.
bool RefuseNested(const Tween* tween, const char* what) {
  if (!tween->IsNested()) return false;
  Log::Warning(std::string(what) + ": the tween is inside a sequence; control the sequence instead");
  return true;
}

}  // namespace

void TweenManager::Kill(Tween* tween, bool complete) {
  if (!tween || !tween->IsActive() || RefuseNested(tween, "Tween Kill")) return;
  // Being busy keeps the tween allocated while its own callbacks run. EndBusy may free it, so the
  // pointer must not be used afterwards.
  BeginBusy();
  Guarded(tween, [&] { tween->Kill(complete); });
  EndBusy();
}

void TweenManager::Complete(Tween* tween) {
  if (!tween || !tween->IsActive() || RefuseNested(tween, "Tween Complete")) return;
  BeginBusy();
  Guarded(tween, [&] { tween->Complete(); });
  EndBusy();
}

void TweenManager::Pause(Tween* tween) {
  if (!tween || !tween->IsActive() || RefuseNested(tween, "Tween Pause")) return;
  tween->Pause();
}

void TweenManager::Play(Tween* tween) {
  if (!tween || !tween->IsActive() || RefuseNested(tween, "Tween Play")) return;
  tween->Play();
}

void TweenManager::SetFrom(Tween* tween) {
  // Unlike Kill, Complete, Pause and Play, this accepts a tween nested in a sequence.
  if (!tween || !tween->IsActive()) return;
  BeginBusy();
  Guarded(tween, [&] { tween->SetFrom(); });
  EndBusy();
}

// Every check on the arguments comes before Detach, so a refused child stays in the list and keeps
// running. The sequence must not be null.
bool TweenManager::Insert(Sequence* sequence, double at, Tween* child, const char* what) {
  if (!sequence->CanChange(what)) return false;
  if (!child || !child->IsActive()) {
    Log::Error(std::string(what) + ": the tween is not active");
    return false;
  }
  if (child == sequence) {
    Log::Error(std::string(what) + ": a sequence cannot hold itself");
    return false;
  }
  if (child->_manager != this) {
    Log::Error(std::string(what) + ": the tween belongs to another world");
    return false;
  }
  if (child->IsNested()) {
    Log::Error(std::string(what) + ": the tween is inside a sequence already");
    return false;
  }
  // With _from set, an already captured start value is accepted, but a tween that has been updated
  // is still refused.
  if (child->_updatedOnce || (child->_captured && !child->_from)) {
    Log::Error(std::string(what) + ": the tween has started playing; add tweens made in the same frame");
    return false;
  }
  // The negated comparison also refuses NaN, for which at >= 0.0 is false; isfinite refuses
  // infinity.
  if (!(at >= 0.0) || !std::isfinite(at)) {
    Log::Error(std::string(what) + ": the time must be a finite number of seconds, 0 or more");
    return false;
  }
  std::unique_ptr<Tween> owned = Detach(child);
  if (!owned) {
    Log::Error(std::string(what) + ": the tween is not run by this manager");
    return false;
  }
  sequence->InsertTween(at, std::move(owned));
  return true;
}

}  // namespace engine
