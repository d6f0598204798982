#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Object;
class Tween;

// What game code keeps of a tween, across frames if it likes. Cheap to copy. Once the tween is
// finished or killed (or its world is gone) the handle is inert: queries read "inactive" and
// every call does nothing. The setters return the handle, to chain them:
//   TweenMove(t, p, 0.5f).SetEase(Ease::OutBack).OnComplete([this] { Land(); });
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(TweenId id) : _id(id) {}

  TweenId id() const { return _id; }
  // The tween, for immediate use only (never keep the pointer).
  Tween* Get() const;

  bool IsActive() const;
  // Active and not paused (also while waiting for its delay).
  bool IsPlaying() const;
  float Elapsed(bool includeLoops = true) const;
  float Duration(bool includeLoops = true) const;
  int CompletedLoops() const;

  TweenHandle SetEase(Ease ease) const;
  TweenHandle SetEase(Ease ease, float overshoot, float period = 0.0f) const;
  // A custom curve over [0, 1]; unlike the built-in eases its values at 0 and 1 are used as they are.
  TweenHandle SetEase(EaseFunction ease) const;
  TweenHandle SetDelay(float seconds) const;
  TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
  // true: real time, unaffected by timeScale (menus, pause screens).
  TweenHandle SetUpdate(bool unscaled) const;
  TweenHandle SetRelative(bool relative = true) const;
  TweenHandle SetLink(const Object* link) const;
  TweenHandle From() const;
  TweenHandle OnStart(TweenCallback fn) const;
  TweenHandle OnUpdate(TweenCallback fn) const;
  TweenHandle OnStepComplete(TweenCallback fn) const;
  TweenHandle OnComplete(TweenCallback fn) const;
  TweenHandle OnKill(TweenCallback fn) const;

  void Kill(bool complete = false) const;
  void Complete() const;
  void Pause() const;
  void Play() const;
  void TogglePause() const;

  friend bool operator==(TweenHandle a, TweenHandle b) { return a._id == b._id; }
  friend bool operator!=(TweenHandle a, TweenHandle b) { return a._id != b._id; }

 private:
  TweenId _id;
};

}  // namespace engine
