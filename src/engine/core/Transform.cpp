/*
 * Keeps a node's local position, rotation and scale and derives its world pose from the chain of
 * parents. World-space setters convert their value into the parent's space and end in the local
 * setters, which mark the node and its subtree dirty. The world matrix is then rebuilt on the next
 * read, parents first. Changes of parent, and the sibling order of root objects, are handed to
 * World, which keeps the scenes' root lists.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
constexpr float kDeg = 57.29577951308232f;
constexpr float kRad = 0.017453292519943295f;

// fmod keeps the sign of its input, so -450 first becomes -90 and then 270.
float NormalizeDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360 in float; this brings it back to 0.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}
}  // namespace

// The right-hand factor turns first. QuatToEuler reads its angles from the matrix of this same
// product, so the two must change together.
glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
  glm::quat qx = glm::angleAxis(degrees.x * kRad, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(degrees.y * kRad, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(degrees.z * kRad, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

// The pitch comes from asin and so spans only -90 to 90 degrees: a pitch of 100 comes back as
// pitch 80 with yaw and roll both 180.
glm::vec3 Transform::QuatToEuler(const glm::quat& qIn) {
  glm::quat q = glm::normalize(qIn);
  // Rotation matrix of q = Ry * Rx * Rz; read the angles back from its entries.
  glm::mat3 m = glm::mat3_cast(q);
  // m[col][row]; element (row 1, col 2) = -sin(x)
  float sx = -m[2][1];
  // Rounding can push the entry slightly past 1, where asin gives NaN.
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // The four entries read below all carry a factor cos(x). From a pitch of about 89.2 degrees on
  // they are too close to 0 for atan2.
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the roll into the yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    // With x at 90 only the difference of yaw and roll is left in the matrix: yaw 30 and roll 10
    // come back as yaw 20 and roll 0.
    z = 0.0f;
  }
  return glm::vec3(NormalizeDegrees(x * kDeg), NormalizeDegrees(y * kDeg), NormalizeDegrees(z * kDeg));
}

uint64_t Transform::NextChangeStamp() {
  static uint64_t clock = 0;  // the core has no threads
  return ++clock;
}

// Takes a new stamp even when already dirty, because caches compare stamps and not the flag. Each
// call walks the whole subtree.
void Transform::MarkDirty() {
  _changeStamp = NextChangeStamp();
  if (_dirty) {
    // Children of a dirty transform are dirty too; but a child might have been re-parented
    // under us after we became dirty, so still walk them.
  }
  _dirty = true;
  for (Transform* c : _children) c->MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& value) {
  _localPosition = value;
  MarkDirty();
}

// Normalized so that products built up by repeated Rotate calls do not drift away from unit
// length.
void Transform::SetLocalRotation(const glm::quat& value) {
  _localRotation = glm::normalize(value);
  MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& value) {
  _localScale = value;
  MarkDirty();
}

// Scale applies first, then rotation, then translation, then the parent's matrix. The recursion
// also refreshes dirty ancestors. The returned reference is to the cache, so its contents change
// with a later rebuild.
const glm::mat4& Transform::localToWorldMatrix() const {
  if (_dirty) {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(glm::mat4(1.0f), _localScale);
    _localToWorld = _parent ? _parent->localToWorldMatrix() * local : local;
    _dirty = false;
  }
  return _localToWorld;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

glm::quat Transform::rotation() const {
  glm::quat q = _localRotation;
  for (const Transform* p = _parent; p; p = p->_parent) q = p->_localRotation * q;
  return q;
}

// Multiplies the scales axis by axis and ignores rotations between the levels, so it can differ
// from what the matrix does to a rotated child.
glm::vec3 Transform::lossyScale() const {
  glm::vec3 s = _localScale;
  for (const Transform* p = _parent; p; p = p->_parent) s *= p->_localScale;
  return s;
}

// With a parent at (10,0,0) and scale 2, world (14,0,0) is stored as local (2,0,0). The parent's
// matrix must be invertible.
void Transform::SetPosition(const glm::vec3& value) {
  if (_parent) {
    SetLocalPosition(glm::vec3(glm::inverse(_parent->localToWorldMatrix()) * glm::vec4(value, 1.0f)));
  } else {
    SetLocalPosition(value);
  }
}

void Transform::SetRotation(const glm::quat& value) {
  if (_parent) {
    SetLocalRotation(glm::inverse(_parent->rotation()) * value);
  } else {
    SetLocalRotation(value);
  }
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
  SetRotation(r);
  SetPosition(p);
}

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(_localRotation); }
glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

glm::vec3 Transform::forward() const { return glm::normalize(rotation() * glm::vec3(0, 0, 1)); }
glm::vec3 Transform::right() const { return glm::normalize(rotation() * glm::vec3(1, 0, 0)); }
glm::vec3 Transform::up() const { return glm::normalize(rotation() * glm::vec3(0, 1, 0)); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 dir = target - position();
  float len = glm::length(dir);
  if (len < 1e-6f) return;
  dir /= len;
  glm::vec3 upv = worldUp;
  // With up almost parallel to dir the cross product below would be near zero and could not be
  // normalized, as when looking straight up with the default worldUp.
  if (std::fabs(glm::dot(dir, glm::normalize(upv))) > 0.9999f) upv = glm::vec3(0, 0, 1);
  // Basis with +Z along dir.
  glm::vec3 z = dir;
  glm::vec3 x = glm::normalize(glm::cross(upv, z));
  glm::vec3 y = glm::cross(z, x);
  glm::mat3 basis(x, y, z);
  SetRotation(glm::quat_cast(basis));
}

// Multiplying on the right turns about the object's own axes; on the left it would turn about the
// parent's.
void Transform::Rotate(const glm::vec3& localEulerDegrees) {
  SetLocalRotation(_localRotation * EulerToQuat(localEulerDegrees));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& worldPoint) const {
  return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(worldPoint, 1.0f));
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->_parent) t = t->_parent;
  return const_cast<Transform*>(t);
}

// A transform counts as its own child here; SetParent relies on that to refuse itself as parent.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == other) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == _parent) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  World* w = world();
  if (w) w->Reparent(gameObject(), newParent, worldPositionStays);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return _children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!_parent) {
    World* w = world();
    return w ? w->RootSiblingIndex(gameObject()) : 0;
  }
  auto& sib = _parent->_children;
  auto it = std::find(sib.begin(), sib.end(), this);
  return static_cast<int>(it - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!_parent) {
    World* w = world();
    if (w) w->SetRootSiblingIndex(gameObject(), index);
    return;
  }
  auto& sib = _parent->_children;
  auto it = std::find(sib.begin(), sib.end(), this);
  if (it == sib.end()) return;
  sib.erase(it);
  // Clamped after the removal, so the index counts among the remaining siblings: in A, B, C,
  // moving A to 1 gives B, A, C.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// The first child with a matching name is taken, without going back to try a later one of the same
// name. Inactive children match too, and an empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->_children) {
      if (c->gameObject()->name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path = path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

}  // namespace engine
