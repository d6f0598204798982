#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Sequence;

// Owns and runs the tweens of one world (World::tweens(); the helpers in Tweens.h use the
// current world's). The world calls Update once per frame, right after tasks resume; the rules
// of a tween's time are in Tween.h. Tween ids are process-wide, so a handle stays safe (inert)
// even after its world is gone.
class TweenManager {
 public:
  TweenManager() = default;
  // Drops every tween without callbacks.
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Advances every tween by the frame's scaled or unscaled delta (each tween picks one).
  void Update(double scaledDelta, double unscaledDelta);

  // Takes a new tween and returns its handle. For tween types of other modules; game code uses
  // the helpers in Tweens.h.
  TweenHandle Add(std::unique_ptr<Tween> tween);
  // An empty sequence; it dies with `link` when one is given (pass the component whose
  // callbacks it runs).
  SequenceHandle CreateSequence(const Object* link = nullptr);

  // Kills the tweens whose target or link is the object (with complete, completes them first);
  // tweens of the object nested in a sequence are dropped from it and the sequence plays on.
  // Returns how many were stopped.
  int KillTweensOf(const Object* object, bool complete = false);
  int KillAll(bool complete = false);
  bool IsTweening(const Object* object) const;
  // Live tweens run by this manager (a sequence counts once, with what it holds).
  int ActiveCount() const;

  // ---- control used by handles: safe from inside tween callbacks
  void Kill(Tween* tween, bool complete);
  void Complete(Tween* tween);
  void Pause(Tween* tween);
  void Play(Tween* tween);
  void SetFrom(Tween* tween);
  // Moves `child` into the sequence at `at` seconds. `what` names the call for messages.
  bool Insert(Sequence* sequence, double at, Tween* child, const char* what);

  // The live tween with this id, or null.
  static Tween* Resolve(TweenId id);

 private:
  friend class Tween;
  friend class Sequence;

  static TweenId Register(Tween* tween);
  static void Unregister(TweenId id);

  template <class F>
  void Guarded(Tween* tween, F&& f);
  void BeginBusy() { ++_busy; }
  void EndBusy();
  std::unique_ptr<Tween> Detach(Tween* tween);

  std::vector<std::unique_ptr<Tween>> _tweens;  // creation order; null where a tween left
  int _busy = 0;                                // nested update / control calls under way
  int _silent = 0;                              // seeking backwards: callbacks do not run
  bool _updating = false;
  bool _dirty = false;
};

}  // namespace engine
