#pragma once

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// A timeline of tweens and callbacks, played as one tween. Game code builds it through a
// SequenceHandle (MakeSequence in Tweens.h).
//
// How it plays:
//  - Each nested tween has a start time on the timeline (its own delay counts after that); it
//    reads its start value when the timeline first reaches it, so appending two moves of one
//    transform chains them. Its loops play inside its span (endless loops count as one); its
//    own pause and update-mode settings are ignored (the sequence's count).
//  - Going forward, nested tweens and callbacks run in timeline order; the callbacks of nested
//    tweens and the sequence's callbacks run only going forward, each once per pass.
//  - A Restart loop rewinds everything to the start values, then plays again; a Yoyo loop
//    plays the timeline backwards (values only). Incremental loops play as Restart.
//  - A nested tween whose target dies is dropped; the sequence plays on. The sequence itself
//    dies with its link (see MakeSequence / SetLink).
class Sequence final : public Tween {
 public:
  Sequence();
  ~Sequence() override;

  Sequence* AsSequence() override { return this; }

  // The end of the timeline (its length) and the start of the last item added.
  double EndTime() const { return _end; }
  double LastStart() const { return _lastStart; }
  // False (with a logged reason) once the sequence has started or is nested.
  bool CanChange(const char* what) const;

  // Timeline building; the manager checks the tween before handing it over.
  void InsertTween(double at, std::unique_ptr<Tween> tween);
  void InsertCallback(double at, TweenCallback fn);
  void AppendInterval(double seconds);

  size_t ItemCount() const { return _items.size(); }

 protected:
  void Apply(int loop, double loopProgress) override;
  bool SupportsIncremental() const override { return false; }
  void OnKilled() override;
  int DropNestedOf(ObjectId object) override;
  bool NestedInvolve(ObjectId object) const override;

 private:
  struct Item {
    double start = 0.0;
    std::unique_ptr<Tween> tween;  // or a callback
    TweenCallback callback;
    bool fired = false;
  };

  void Insert(Item item);
  void MoveTo(double time);
  void Rewind();
  double LocalTime(const Item& item, double time) const;

  std::vector<Item> _items;  // by start time; equal starts keep the order they were added in
  double _end = 0.0;
  double _lastStart = 0.0;
  double _timeline = 0.0;  // where the nested tweens stand
  int _lastLoop = 0;
};

}  // namespace engine
