#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Ease.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Object;
class Transform;

// Tween makers on the current world's TweenManager (World::Current()->tweens()). Each returns
// the new tween's handle (inert, with a logged error, for a null transform, empty getter or no
// world). Defaults: ease OutQuad, one loop, no delay, scaled game time; change them on the
// handle. The start value is read when the tween starts (after its delay, or when a sequence
// reaches it), not when it is made.
//
// Every tween dies with its lifetime target: the transform for the transform tweens, the
// `lifetimeTarget` for the getter/setter ones (null: the tween lives until it ends, so the
// getter and setter must stay valid that long). The getters and setters run only while the
// target is alive.

// How TweenPath moves.
struct PathOptions {
  bool local = false;       // waypoints in the parent's space (localPosition); else world space
  bool lookAlong = false;   // turn the transform to face along the path (+Z forward)
  float lookAhead = 0.01f;  // how far ahead it looks, as a fraction of the path's length
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  int resolution = 10;  // straight pieces per segment when measuring the path
};

// ---- transforms
TweenHandle TweenMove(Transform* transform, const glm::vec3& to, float duration);
TweenHandle TweenMoveX(Transform* transform, float to, float duration);
TweenHandle TweenMoveY(Transform* transform, float to, float duration);
TweenHandle TweenMoveZ(Transform* transform, float to, float duration);
TweenHandle TweenLocalMove(Transform* transform, const glm::vec3& to, float duration);
TweenHandle TweenLocalMoveX(Transform* transform, float to, float duration);
TweenHandle TweenLocalMoveY(Transform* transform, float to, float duration);
TweenHandle TweenLocalMoveZ(Transform* transform, float to, float duration);
// Local scale.
TweenHandle TweenScale(Transform* transform, const glm::vec3& to, float duration);
TweenHandle TweenScale(Transform* transform, float to, float duration);
// World / local rotation, the shortest way (slerp). Euler angles in degrees. SetRelative makes
// `to` a rotation applied on top of the start (start * to).
TweenHandle TweenRotate(Transform* transform, const glm::quat& to, float duration);
TweenHandle TweenRotate(Transform* transform, const glm::vec3& eulerDegrees, float duration);
TweenHandle TweenLocalRotate(Transform* transform, const glm::quat& to, float duration);
TweenHandle TweenLocalRotate(Transform* transform, const glm::vec3& eulerDegrees, float duration);
// Turns by Euler angles from the start local rotation (localRotation = start * Euler(angles * e)),
// so {0, 720, 0} spins twice. Incremental loops keep turning.
TweenHandle TweenLocalRotateBy(Transform* transform, const glm::vec3& eulerDegrees, float duration);

// Moves along a Catmull-Rom curve from the current position through the waypoints (relative to
// the start with SetRelative). The ease applies to the distance travelled.
TweenHandle TweenPath(Transform* transform, std::vector<glm::vec3> waypoints, float duration,
                      const PathOptions& options = {});

// A damped oscillation of the local scale (or local position) around its start value, ending
// exactly on it. The value is start + punch * c(t): the time splits into n = max(2, floor(vibrato
// * duration)) equal swings between knots k_0 = 0, k_i = s_i * (1 - (i - 1) / (n - 1)) for
// 0 < i < n, k_n = 0, with s_i = 1 for odd i and -elasticity (0..1) for even i; within each swing
// the tween's ease (OutQuad by default) carries the value from one knot to the next.
TweenHandle TweenPunchScale(Transform* transform, const glm::vec3& punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
TweenHandle TweenPunchPosition(Transform* transform, const glm::vec3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);

// ---- values through a getter and a setter
TweenHandle TweenFloat(const Object* lifetimeTarget, std::function<float()> getter,
                       std::function<void(float)> setter, float to, float duration);
// A float tween whose values stay within [0, 1] (overshooting eases are clipped): canvas groups,
// images, audio volume.
TweenHandle TweenAlpha(const Object* lifetimeTarget, std::function<float()> getter,
                       std::function<void(float)> setter, float to, float duration);
TweenHandle TweenVector2(const Object* lifetimeTarget, std::function<glm::vec2()> getter,
                         std::function<void(glm::vec2)> setter, const glm::vec2& to, float duration);
TweenHandle TweenVector3(const Object* lifetimeTarget, std::function<glm::vec3()> getter,
                         std::function<void(glm::vec3)> setter, const glm::vec3& to, float duration);
// RGBA, each channel interpolated straight.
TweenHandle TweenColor(const Object* lifetimeTarget, std::function<glm::vec4()> getter,
                       std::function<void(glm::vec4)> setter, const glm::vec4& to, float duration);

// ---- sequences and bulk control
// An empty sequence; with a link it dies with that object (pass the component whose callbacks
// it runs).
SequenceHandle MakeSequence(const Object* link = nullptr);
// Kills the current world's tweens of the object (see TweenManager::KillTweensOf).
int KillTweensOf(const Object* object, bool complete = false);

}  // namespace engine
