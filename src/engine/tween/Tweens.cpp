/*
 * Makes tweens for transforms and for getter and setter pairs, and hands them to the current
 * world's manager. A maker checks its arguments, then builds a ValueTween, which blends between
 * two values, or one of the special tweens for turns, paths and punches. The manager later drives
 * the tween through Capture and Apply. Apply works from the captured start and not from the value
 * last written, so rounding errors do not add up over the frames.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

// ---------------------------------------------------------------- value arithmetic

// Floats and glm vectors. Lerp lands exactly on a at 0 and on b at 1.
template <class T>
struct TweenMath {
  // Rounding can make a + (b - a) miss b, hence the two early returns. With an ease that
  // overshoots, e leaves [0, 1] and the line is extended: from 0 to 10, e = 1.1 gives 11.
  static T Lerp(const T& a, const T& b, double e) {
    if (e == 0.0) return a;
    if (e == 1.0) return b;
    return a + (b - a) * static_cast<float>(e);
  }
  static T Relative(const T& start, const T& by) { return start + by; }
  static T Delta(const T& from, const T& to) { return to - from; }
  static T Offset(const T& value, const T& delta, int loops) {
    return value + delta * static_cast<float>(loops);
  }
};

// Rotations: the shortest way; relative means "then turn by", loops repeat the turn.
template <>
struct TweenMath<glm::quat> {
  // slerp negates one end when the dot product is negative, which selects the shorter arc. Near
  // the end the result may therefore be close to -b, which is the same rotation as b.
  static glm::quat Lerp(const glm::quat& a, const glm::quat& b, double e) {
    if (e == 0.0) return a;
    if (e == 1.0) return b;
    return glm::normalize(glm::slerp(a, b, static_cast<float>(e)));
  }
  // Multiplying on the right makes `by` a turn about the start rotation's own axes.
  static glm::quat Relative(const glm::quat& start, const glm::quat& by) {
    return glm::normalize(start * by);
  }
  // The turn that leads from `from` to `to` when multiplied on the left, the side on which Offset
  // applies it.
  static glm::quat Delta(const glm::quat& from, const glm::quat& to) { return to * glm::inverse(from); }
  static glm::quat Offset(const glm::quat& value, const glm::quat& delta, int loops) {
    // A turn this small has no dependable axis, so the value is returned unchanged; the negated
    // test covers NaN too. Otherwise the angle is multiplied about a fixed axis: a turn of 90
    // degrees with loops = 3 adds 270.
    float angle = glm::angle(delta);
    if (!(angle > 1e-6f)) return value;
    return glm::normalize(glm::angleAxis(angle * static_cast<float>(loops), glm::axis(delta)) * value);
  }
};

// A value read and written through a getter and a setter.
template <class T>
class ValueTween final : public Tween {
 public:
  // Nothing is read here. The getter first runs in Capture, so a delayed tween starts from the
  // value found when its delay is over, not from the one at the time of this call.
  ValueTween(std::function<T()> getter, std::function<void(T)> setter, const T& to, double duration)
      : _get(std::move(getter)), _set(std::move(setter)), _to(to) {
    SetDuration(duration);
  }

 protected:
  void Capture() override {
    T now = _get();
    // The relative end is worked out from the current value before From swaps the ends. With a
    // current value of 5 and _to = 2, a plain tween plays 5 to 2, From plays 2 to 5, relative
    // plays 5 to 7, and both together play 7 to 5.
    T target = IsRelative() ? TweenMath<T>::Relative(now, _to) : _to;
    _start = IsFrom() ? target : now;
    _end = IsFrom() ? now : target;
    // Taken after the swap, so Incremental loops carry on in the direction of play.
    _delta = TweenMath<T>::Delta(_start, _end);
  }

  void Apply(int loop, double loopProgress) override {
    // Yoyo needs no branch below, because EasedProgress already runs odd loops backwards.
    double e = EasedProgress(loop, loopProgress);
    // Both ends are shifted by whole loops and the ease works between them: a tween from 0 to 10
    // plays its loop 2 from 20 to 30.
    if (loopType() == LoopType::Incremental && loop > 0) {
      _set(TweenMath<T>::Lerp(TweenMath<T>::Offset(_start, _delta, loop),
                              TweenMath<T>::Offset(_end, _delta, loop), e));
    } else {
      _set(TweenMath<T>::Lerp(_start, _end, e));
    }
  }

  bool SupportsRelative() const override { return true; }
  bool SupportsFrom() const override { return true; }

 private:
  std::function<T()> _get;
  std::function<void(T)> _set;
  // Kept as the caller gave it. For a relative tween this is an offset, so only _end is the real
  // end value.
  T _to;
  T _start{};
  T _end{};
  T _delta{};
};

// A rotation whose +Z axis points along dir (same basis as Transform::LookAt).
glm::quat LookRotation(const glm::vec3& dir, const glm::vec3& up) {
  // dir must have a usable length, since normalizing divides by it; PathTween tests that before
  // calling.
  glm::vec3 z = glm::normalize(dir);
  glm::vec3 upv = glm::length(up) > 1e-6f ? glm::normalize(up) : glm::vec3(0, 1, 0);
  if (std::fabs(glm::dot(z, upv)) > 0.9999f) upv = glm::vec3(0, 0, 1);
  // This order of the cross products gives a right-handed basis: with up = +Y and z = +Z, x is +X
  // and y is +Y, the identity rotation.
  glm::vec3 x = glm::normalize(glm::cross(upv, z));
  glm::vec3 y = glm::cross(z, x);
  return glm::quat_cast(glm::mat3(x, y, z));
}

// The transform pointers below are safe: each tween's target is its transform, and a tween
// never runs Capture or Apply once its target reads as destroyed.

class RotateByTween final : public Tween {
 public:
  // Scales Euler angles with the progress instead of blending two quaternions, so large turns are
  // played in full: 720 degrees is two whole turns, where a blend would find start and end equal.
  RotateByTween(Transform* transform, const glm::vec3& eulerDegrees, double duration)
      : _transform(transform), _euler(eulerDegrees) {
    SetDuration(duration);
  }

 protected:
  void Capture() override { _start = _transform->localRotation(); }
  void Apply(int loop, double loopProgress) override {
    double turns = EasedProgress(loop, loopProgress);
    // Finished loops count as whole turns of _euler: with a linear ease, the middle of loop 2
    // gives turns = 2.5.
    if (loopType() == LoopType::Incremental) turns += loop;
    // The turn is multiplied on the right, so it is about the axes of the start rotation.
    _transform->SetLocalRotation(
        glm::normalize(_start * Transform::EulerToQuat(_euler * static_cast<float>(turns))));
  }

 private:
  Transform* _transform;
  glm::vec3 _euler;
  glm::quat _start{1.0f, 0.0f, 0.0f, 0.0f};
};

// Moves a transform along a curve that begins wherever the transform is when play starts. The
// curve can therefore only be built in Capture, and the waypoints are kept as given until then.
// SupportsFrom stays false; relative waypoints are supported.
class PathTween final : public Tween {
 public:
  PathTween(Transform* transform, std::vector<glm::vec3> waypoints, double duration,
            const PathOptions& options)
      : _transform(transform), _waypoints(std::move(waypoints)), _options(options) {
    SetDuration(duration);
  }

 protected:
  void Capture() override {
    glm::vec3 start = _options.local ? _transform->localPosition() : _transform->position();
    std::vector<glm::vec3> points;
    points.reserve(_waypoints.size() + 1);
    points.push_back(start);
    // Relative waypoints are offsets from the start, not from one another: a start at x = 1 with
    // waypoints 2 and 3 gives the points 1, 3 and 4.
    for (const glm::vec3& w : _waypoints) points.push_back(IsRelative() ? start + w : w);
    _path = CatmullRomPath(std::move(points), _options.resolution);
    // The distance from the start to the last point, which an Incremental loop adds for every loop
    // before it so that the next path begins where the last one ended.
    _delta = _path.points().back() - start;
  }

  void Apply(int loop, double loopProgress) override {
    // An ease that overshoots is cut off at the ends of the path: an eased 1.1 plays as 1, so the
    // transform rests at the last point for that moment.
    float f = static_cast<float>(std::clamp(EasedProgress(loop, loopProgress), 0.0, 1.0));
    glm::vec3 offset(0.0f);
    if (loopType() == LoopType::Incremental && loop > 0) offset = _delta * static_cast<float>(loop);
    glm::vec3 position = _path.PointAt(f) + offset;
    if (_options.local)
      _transform->SetLocalPosition(position);
    else
      _transform->SetPosition(position);
    if (!_options.lookAlong) return;
    float ahead = std::clamp(_options.lookAhead, 1e-4f, 1.0f);
    // Near the end there is no room left to look ahead, so the direction of the last stretch is
    // used: with lookAhead 0.1 and f = 0.95 it runs from 0.9 to 1.
    glm::vec3 dir = f + ahead <= 1.0f ? _path.PointAt(f + ahead) - _path.PointAt(f)
                                      : _path.PointAt(1.0f) - _path.PointAt(1.0f - ahead);
    if (loopType() == LoopType::Yoyo && loop % 2 == 1) dir = -dir;  // facing the way it moves
    // Two points in the same place give no direction. The position is already written, and the
    // rotation stays as it was.
    if (glm::length(dir) < 1e-6f) return;
    glm::quat rotation = LookRotation(dir, _options.up);
    if (_options.local)
      _transform->SetLocalRotation(rotation);
    else
      _transform->SetRotation(rotation);
  }

  bool SupportsRelative() const override { return true; }

 private:
  Transform* _transform;
  std::vector<glm::vec3> _waypoints;
  PathOptions _options;
  CatmullRomPath _path;
  glm::vec3 _delta{0.0f};
};

// Knocks the position or the scale away from its start and lets it swing back in ever weaker
// swings. Curve is 0 at both ends of a loop, so the value returns to _start, and Incremental loops
// look the same as Restart loops.
class PunchTween final : public Tween {
 public:
  // The swing count is vibrato times duration, rounded down: vibrato 10 over 0.5 s gives 5. The
  // minimum of 2 keeps Knot from dividing by zero, and the maximum of a million keeps the cast to
  // int in range.
  PunchTween(Transform* transform, bool scale, const glm::vec3& punch, double duration, int vibrato,
             float elasticity)
      : _transform(transform),
        _scale(scale),
        _punch(punch),
        _elasticity(std::clamp(elasticity, 0.0f, 1.0f)),
        _swings(std::max(2, static_cast<int>(std::min(1.0e6, std::floor(std::max(0, vibrato) * duration))))) {
    SetDuration(duration);
  }

 protected:
  void Capture() override { _start = _scale ? _transform->localScale() : _transform->localPosition(); }

  void Apply(int loop, double loopProgress) override {
    // Yoyo is mirrored here and not through EasedProgress, because the ease shapes each single
    // swing in Curve and not the loop as a whole.
    double p = (loopType() == LoopType::Yoyo && loop % 2 == 1) ? 1.0 - loopProgress : loopProgress;
    glm::vec3 value = _start + _punch * Curve(p);
    if (_scale)
      _transform->SetLocalScale(value);
    else
      _transform->SetLocalPosition(value);
  }

 private:
  // The strength reached at the end of swing i. Odd knots lie along the punch, even ones against
  // it, scaled by elasticity, and all fade evenly. Five swings with elasticity 1 give 0, 1, -0.75,
  // 0.5, -0.25, 0. With elasticity 0 the value only falls back to the start between swings.
  float Knot(int i) const {
    if (i <= 0 || i >= _swings) return 0.0f;
    float strength = 1.0f - static_cast<float>(i - 1) / static_cast<float>(_swings - 1);
    return (i % 2 == 1 ? 1.0f : -_elasticity) * strength;
  }

  float Curve(double p) const {
    // Gives an exact 0 at both ends, and for NaN as well.
    if (!(p > 0.0) || p >= 1.0) return 0.0f;
    // With five swings and p = 0.3, s is 1.5, so k = 1 and u = 0.5: halfway from knot 1 to knot 2.
    // With elasticity 1 and a linear ease that is 0.125.
    double s = p * _swings;
    // For p just below 1 the product can round up to _swings; the limit keeps k on the last swing.
    int k = std::min(static_cast<int>(std::floor(s)), _swings - 1);
    float u = static_cast<float>(s - k);
    float a = Knot(k);
    float b = Knot(k + 1);
    return a + (b - a) * EaseAt(u);
  }

  Transform* _transform;
  bool _scale;
  glm::vec3 _punch;
  float _elasticity;
  int _swings;
  glm::vec3 _start{0.0f};
};

// ---------------------------------------------------------------- maker helpers

TweenManager* CurrentManager(const char* what) {
  World* world = World::Current();
  if (!world) {
    Log::Error(std::string(what) + ": there is no current world");
    return nullptr;
  }
  return &world->tweens();
}

// The comparison refuses NaN along with negative numbers. A bad duration does not cancel the call
// as a null transform does: the tween is still made, with length 0.
double CheckedDuration(float duration, const char* what) {
  if (duration >= 0.0f && std::isfinite(duration)) return duration;
  Log::Warning(std::string(what) + ": the duration must be a finite number of seconds, 0 or more; using 0");
  return 0.0;
}

bool CheckTransform(const Transform* transform, const char* what) {
  if (transform) return true;
  Log::Error(std::string(what) + ": the transform is null");
  return false;
}

template <class T>
TweenHandle AddValue(const char* what, const Object* target, std::function<T()> getter,
                     std::function<void(T)> setter, const T& to, float duration) {
  TweenManager* manager = CurrentManager(what);
  if (!manager) return TweenHandle();
  // Calling an empty std::function throws, so it is refused here, where `what` can name the call,
  // and not at the first update.
  if (!getter || !setter) {
    Log::Error(std::string(what) + ": the getter or the setter is empty");
    return TweenHandle();
  }
  auto tween = std::make_unique<ValueTween<T>>(std::move(getter), std::move(setter), to,
                                               CheckedDuration(duration, what));
  tween->SetTarget(target);
  return manager->Add(std::move(tween));
}

// The caller has already checked the transform. Without a world, the tween built for this call is
// freed on return.
template <class T>
TweenHandle AddOnTransform(const char* what, Transform* transform, std::unique_ptr<T> tween) {
  TweenManager* manager = CurrentManager(what);
  if (!manager) return TweenHandle();
  tween->SetTarget(transform);
  return manager->Add(std::move(tween));
}

// axis is 0, 1 or 2, for x, y or z.
TweenHandle MoveAxis(const char* what, Transform* t, int axis, bool local, float to, float duration) {
  if (!CheckTransform(t, what)) return TweenHandle();
  std::function<float()> get = [t, axis, local] {
    return (local ? t->localPosition() : t->position())[axis];
  };
  std::function<void(float)> set = [t, axis, local](float v) {
    // The position is read again on every write and only one coordinate is replaced, so an X tween
    // and a Y tween can run on the same transform together.
    glm::vec3 p = local ? t->localPosition() : t->position();
    p[axis] = v;
    if (local)
      t->SetLocalPosition(p);
    else
      t->SetPosition(p);
  };
  return AddValue<float>(what, t, std::move(get), std::move(set), to, duration);
}

// Only the length has to be usable: a quaternion that is not of unit length passes, because Rotate
// normalizes it. NaN fails the first comparison.
bool CheckRotation(const glm::quat& q, const char* what) {
  float len = glm::length(q);
  if (len > 1e-6f && std::isfinite(len)) return true;
  Log::Error(std::string(what) + ": the rotation is not a valid quaternion");
  return false;
}

TweenHandle Rotate(const char* what, Transform* t, const glm::quat& to, bool local, float duration) {
  if (!CheckTransform(t, what) || !CheckRotation(to, what)) return TweenHandle();
  std::function<glm::quat()> get = [t, local] { return local ? t->localRotation() : t->rotation(); };
  std::function<void(glm::quat)> set = [t, local](glm::quat q) {
    if (local)
      t->SetLocalRotation(q);
    else
      t->SetRotation(q);
  };
  return AddValue<glm::quat>(what, t, std::move(get), std::move(set), glm::normalize(to), duration);
}

TweenHandle Punch(const char* what, Transform* t, bool scale, const glm::vec3& punch, float duration,
                  int vibrato, float elasticity) {
  if (!CheckTransform(t, what)) return TweenHandle();
  // Checked before PunchTween is built, because its constructor derives the swing count from the
  // duration.
  double d = CheckedDuration(duration, what);
  return AddOnTransform(what, t, std::make_unique<PunchTween>(t, scale, punch, d, vibrato, elasticity));
}

}  // namespace

// ---------------------------------------------------------------- transforms

TweenHandle TweenMove(Transform* t, const glm::vec3& to, float duration) {
  // AddValue does not test its target for null, and the lambdas dereference t later, during play.
  if (!CheckTransform(t, "TweenMove")) return TweenHandle();
  return AddValue<glm::vec3>(
      "TweenMove", t, [t] { return t->position(); }, [t](glm::vec3 v) { t->SetPosition(v); }, to, duration);
}

TweenHandle TweenMoveX(Transform* t, float to, float duration) {
  return MoveAxis("TweenMoveX", t, 0, false, to, duration);
}
TweenHandle TweenMoveY(Transform* t, float to, float duration) {
  return MoveAxis("TweenMoveY", t, 1, false, to, duration);
}
TweenHandle TweenMoveZ(Transform* t, float to, float duration) {
  return MoveAxis("TweenMoveZ", t, 2, false, to, duration);
}

TweenHandle TweenLocalMove(Transform* t, const glm::vec3& to, float duration) {
  if (!CheckTransform(t, "TweenLocalMove")) return TweenHandle();
  return AddValue<glm::vec3>(
      "TweenLocalMove", t, [t] { return t->localPosition(); }, [t](glm::vec3 v) { t->SetLocalPosition(v); },
      to, duration);
}

TweenHandle TweenLocalMoveX(Transform* t, float to, float duration) {
  return MoveAxis("TweenLocalMoveX", t, 0, true, to, duration);
}
TweenHandle TweenLocalMoveY(Transform* t, float to, float duration) {
  return MoveAxis("TweenLocalMoveY", t, 1, true, to, duration);
}
TweenHandle TweenLocalMoveZ(Transform* t, float to, float duration) {
  return MoveAxis("TweenLocalMoveZ", t, 2, true, to, duration);
}

TweenHandle TweenScale(Transform* t, const glm::vec3& to, float duration) {
  if (!CheckTransform(t, "TweenScale")) return TweenHandle();
  return AddValue<glm::vec3>(
      "TweenScale", t, [t] { return t->localScale(); }, [t](glm::vec3 v) { t->SetLocalScale(v); }, to,
      duration);
}

TweenHandle TweenScale(Transform* t, float to, float duration) {
  return TweenScale(t, glm::vec3(to), duration);
}

TweenHandle TweenRotate(Transform* t, const glm::quat& to, float duration) {
  return Rotate("TweenRotate", t, to, false, duration);
}

// The angles become a quaternion, so whole turns are lost: from a zero rotation, 360 degrees does
// not move and 270 plays as 90 the other way. TweenLocalRotateBy keeps whole turns.
TweenHandle TweenRotate(Transform* t, const glm::vec3& eulerDegrees, float duration) {
  return Rotate("TweenRotate", t, Transform::EulerToQuat(eulerDegrees), false, duration);
}

TweenHandle TweenLocalRotate(Transform* t, const glm::quat& to, float duration) {
  return Rotate("TweenLocalRotate", t, to, true, duration);
}

TweenHandle TweenLocalRotate(Transform* t, const glm::vec3& eulerDegrees, float duration) {
  return Rotate("TweenLocalRotate", t, Transform::EulerToQuat(eulerDegrees), true, duration);
}

// The turn counts from the local rotation found when play starts, after any delay.
TweenHandle TweenLocalRotateBy(Transform* t, const glm::vec3& eulerDegrees, float duration) {
  if (!CheckTransform(t, "TweenLocalRotateBy")) return TweenHandle();
  double d = CheckedDuration(duration, "TweenLocalRotateBy");
  return AddOnTransform("TweenLocalRotateBy", t, std::make_unique<RotateByTween>(t, eulerDegrees, d));
}

TweenHandle TweenPath(Transform* t, std::vector<glm::vec3> waypoints, float duration,
                      const PathOptions& options) {
  if (!CheckTransform(t, "TweenPath")) return TweenHandle();
  // One waypoint is enough, because Capture puts the transform's own position in front of it.
  if (waypoints.empty()) {
    Log::Error("TweenPath: the path has no waypoints");
    return TweenHandle();
  }
  double d = CheckedDuration(duration, "TweenPath");
  return AddOnTransform("TweenPath", t, std::make_unique<PathTween>(t, std::move(waypoints), d, options));
}

TweenHandle TweenPunchScale(Transform* t, const glm::vec3& punch, float duration, int vibrato,
                            float elasticity) {
  return Punch("TweenPunchScale", t, true, punch, duration, vibrato, elasticity);
}

TweenHandle TweenPunchPosition(Transform* t, const glm::vec3& punch, float duration, int vibrato,
                               float elasticity) {
  return Punch("TweenPunchPosition", t, false, punch, duration, vibrato, elasticity);
}

// ---------------------------------------------------------------- getter / setter values

TweenHandle TweenFloat(const Object* lifetimeTarget, std::function<float()> getter,
                       std::function<void(float)> setter, float to, float duration) {
  return AddValue<float>("TweenFloat", lifetimeTarget, std::move(getter), std::move(setter), to, duration);
}

TweenHandle TweenAlpha(const Object* lifetimeTarget, std::function<float()> getter,
                       std::function<void(float)> setter, float to, float duration) {
  std::function<void(float)> clamped;
  // Clamping each write, and not `to`, also holds back an ease that overshoots: 1.1 reaches the
  // setter as 1. An empty setter is left unwrapped, because the wrapper would count as non-empty
  // and pass the check in AddValue.
  if (setter) clamped = [set = std::move(setter)](float v) { set(std::clamp(v, 0.0f, 1.0f)); };
  return AddValue<float>("TweenAlpha", lifetimeTarget, std::move(getter), std::move(clamped), to, duration);
}

TweenHandle TweenVector2(const Object* lifetimeTarget, std::function<glm::vec2()> getter,
                         std::function<void(glm::vec2)> setter, const glm::vec2& to, float duration) {
  return AddValue<glm::vec2>("TweenVector2", lifetimeTarget, std::move(getter), std::move(setter), to,
                             duration);
}

TweenHandle TweenVector3(const Object* lifetimeTarget, std::function<glm::vec3()> getter,
                         std::function<void(glm::vec3)> setter, const glm::vec3& to, float duration) {
  return AddValue<glm::vec3>("TweenVector3", lifetimeTarget, std::move(getter), std::move(setter), to,
                             duration);
}

// All four channels are blended together and, unlike in TweenAlpha, not clamped, so an ease that
// overshoots can hand the setter values outside 0 to 1.
TweenHandle TweenColor(const Object* lifetimeTarget, std::function<glm::vec4()> getter,
                       std::function<void(glm::vec4)> setter, const glm::vec4& to, float duration) {
  return AddValue<glm::vec4>("TweenColor", lifetimeTarget, std::move(getter), std::move(setter), to,
                             duration);
}

// ---------------------------------------------------------------- sequences, bulk control

SequenceHandle MakeSequence(const Object* link) {
  TweenManager* manager = CurrentManager("MakeSequence");
  return manager ? manager->CreateSequence(link) : SequenceHandle();
}

int KillTweensOf(const Object* object, bool complete) {
  // Having no world is no error here, unlike in the makers: there is nothing to stop, so the
  // answer is 0 without a message.
  World* world = World::Current();
  return world ? world->tweens().KillTweensOf(object, complete) : 0;
}

}  // namespace engine
