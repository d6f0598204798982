/*
 * Each call resolves the stored id afresh and forwards to the tween it finds, so nothing here
 * holds a pointer between calls. Setters go straight to the Tween and return a copy of the handle.
 * From, Kill, Complete, Pause and Play take the way through the tween's manager, which keeps
 * memory and exceptions in order while callbacks run.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Tween* TweenHandle::Get() const { return TweenManager::Resolve(_id); }

// A tween that resolves is still asked, because its killed and lost flags are kept apart from the
// id table.
bool TweenHandle::IsActive() const {
  Tween* t = Get();
  return t && t->IsActive();
}

bool TweenHandle::IsPlaying() const {
  Tween* t = Get();
  return t && t->IsActive() && !t->IsPaused();
}

float TweenHandle::Elapsed(bool includeLoops) const {
  Tween* t = Get();
  return t ? static_cast<float>(t->Elapsed(includeLoops)) : 0.0f;
}

// The infinite length of an endless tween stays infinite through the cast to float.
float TweenHandle::Duration(bool includeLoops) const {
  Tween* t = Get();
  return t ? static_cast<float>(t->Duration(includeLoops)) : 0.0f;
}

int TweenHandle::CompletedLoops() const {
  Tween* t = Get();
  return t ? t->CompletedLoops() : 0;
}

// Spelling out the defaults selects the three-parameter overload; passing the ease alone would
// select this one again and recurse without end.
TweenHandle TweenHandle::SetEase(Ease ease) const { return SetEase(ease, kDefaultOvershoot, 0.0f); }

TweenHandle TweenHandle::SetEase(Ease ease, float overshoot, float period) const {
  if (Tween* t = Get()) t->SetEase(ease, overshoot, period);
  return *this;
}

TweenHandle TweenHandle::SetEase(EaseFunction ease) const {
  if (Tween* t = Get()) t->SetEase(std::move(ease));
  return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
  if (Tween* t = Get()) t->SetDelay(seconds);
  return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
  if (Tween* t = Get()) t->SetLoops(loops, type);
  return *this;
}

TweenHandle TweenHandle::SetUpdate(bool unscaled) const {
  if (Tween* t = Get()) t->SetUnscaled(unscaled);
  return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
  if (Tween* t = Get()) t->SetRelative(relative);
  return *this;
}

TweenHandle TweenHandle::SetLink(const Object* link) const {
  if (Tween* t = Get()) t->SetLink(link);
  return *this;
}

// SetFrom runs the getter and the setter at once, so it needs the manager's guard: an exception
// there is logged and drops the tween instead of reaching the caller.
TweenHandle TweenHandle::From() const {
  if (Tween* t = Get()) t->manager()->SetFrom(t);
  return *this;
}

TweenHandle TweenHandle::OnStart(TweenCallback fn) const {
  if (Tween* t = Get()) t->SetOnStart(std::move(fn));
  return *this;
}

TweenHandle TweenHandle::OnUpdate(TweenCallback fn) const {
  if (Tween* t = Get()) t->SetOnUpdate(std::move(fn));
  return *this;
}

TweenHandle TweenHandle::OnStepComplete(TweenCallback fn) const {
  if (Tween* t = Get()) t->SetOnStepComplete(std::move(fn));
  return *this;
}

TweenHandle TweenHandle::OnComplete(TweenCallback fn) const {
  if (Tween* t = Get()) t->SetOnComplete(std::move(fn));
  return *this;
}

TweenHandle TweenHandle::OnKill(TweenCallback fn) const {
  if (Tween* t = Get()) t->SetOnKill(std::move(fn));
  return *this;
}

// Memory is released only when the outermost manager call ends, so a tween may kill itself from
// its own callback.
void TweenHandle::Kill(bool complete) const {
  if (Tween* t = Get()) t->manager()->Kill(t, complete);
}

void TweenHandle::Complete() const {
  if (Tween* t = Get()) t->manager()->Complete(t);
}

void TweenHandle::Pause() const {
  if (Tween* t = Get()) t->manager()->Pause(t);
}

void TweenHandle::Play() const {
  if (Tween* t = Get()) t->manager()->Play(t);
}

// For a nested tween the manager refuses both branches with a warning, and the paused flag stays
// as it was.
void TweenHandle::TogglePause() const {
  Tween* t = Get();
  if (!t) return;
  if (t->IsPaused())
    t->manager()->Play(t);
  else
    t->manager()->Pause(t);
}

}  // namespace engine
