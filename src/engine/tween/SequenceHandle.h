#pragma once

#include "engine/tween/TweenHandle.h"

namespace engine {

class Sequence;

// A handle to a sequence: builds its timeline and, like any TweenHandle, controls it. A
// sequence takes tweens that have not played yet (made this frame, not updated); once the
// sequence started playing, or sits inside another sequence, it takes nothing more.
//   MakeSequence(this).Append(TweenMove(t, a, 0.3f)).Join(TweenScale(t, 2.0f, 0.3f))
//       .AppendInterval(0.2f).AppendCallback([this] { Done(); });
class SequenceHandle : public TweenHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(TweenId id) : TweenHandle(id) {}

  // At the end of the timeline.
  SequenceHandle Append(TweenHandle tween) const;
  // At the same time as the last thing appended, joined or inserted.
  SequenceHandle Join(TweenHandle tween) const;
  SequenceHandle Insert(float atSeconds, TweenHandle tween) const;
  SequenceHandle AppendInterval(float seconds) const;
  SequenceHandle AppendCallback(TweenCallback fn) const;
  SequenceHandle InsertCallback(float atSeconds, TweenCallback fn) const;

  // The TweenHandle settings, returning the sequence handle. A sequence's ease is Linear
  // unless set (its ease warps the whole timeline).
  SequenceHandle SetEase(Ease ease) const;
  SequenceHandle SetEase(Ease ease, float overshoot, float period = 0.0f) const;
  SequenceHandle SetEase(EaseFunction ease) const;
  SequenceHandle SetDelay(float seconds) const;
  SequenceHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
  SequenceHandle SetUpdate(bool unscaled) const;
  SequenceHandle SetLink(const Object* link) const;
  SequenceHandle OnStart(TweenCallback fn) const;
  SequenceHandle OnUpdate(TweenCallback fn) const;
  SequenceHandle OnStepComplete(TweenCallback fn) const;
  SequenceHandle OnComplete(TweenCallback fn) const;
  SequenceHandle OnKill(TweenCallback fn) const;

 private:
  Sequence* GetSequence(const char* what) const;
};

}  // namespace engine
