#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

// Position, rotation and scale of a game object, and its place in the hierarchy.
// Axes: +Y is up, +Z is forward, +X is right. Euler angles are in degrees and apply Z, then X,
// then Y (so yaw is the Y angle). The world matrix is cached and recomputed when dirty.
class Transform final : public Component {
 public:
  const char* TypeName() const override { return "Transform"; }

  const glm::vec3& localPosition() const { return _localPosition; }
  const glm::quat& localRotation() const { return _localRotation; }
  const glm::vec3& localScale() const { return _localScale; }
  void SetLocalPosition(const glm::vec3& value);
  void SetLocalRotation(const glm::quat& value);
  void SetLocalScale(const glm::vec3& value);

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  void SetPosition(const glm::vec3& value);
  void SetRotation(const glm::quat& value);
  void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

  glm::vec3 localEulerAngles() const;
  glm::vec3 eulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  void SetEulerAngles(const glm::vec3& degrees);

  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;
  // Turns the object so that forward points at the target (no change if it is at the target).
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
  void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(const glm::vec3& localEulerDegrees);

  const glm::mat4& localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
  }

  Transform* parent() const { return _parent; }
  // Re-parents (nullptr = scene root). With worldPositionStays the world pose is kept and the
  // local one recomputed; otherwise the local values are kept. Cycles are refused.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  Transform* root() const;
  bool IsChildOf(const Transform* other) const;

  int childCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return _children; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Finds a descendant by a '/'-separated path of names ("Panel/Button").
  Transform* Find(std::string_view path) const;

  // A number that changes whenever this transform's world pose may have changed: a local value,
  // an ancestor's, or the parent. Caches keyed on it (the physics world's collider shapes) stay
  // valid while it holds. Unique across all transforms of the process.
  uint64_t changeStamp() const { return _changeStamp; }

  static glm::quat EulerToQuat(const glm::vec3& degrees);
  static glm::vec3 QuatToEuler(const glm::quat& q);

 private:
  friend class World;
  void MarkDirty();

  glm::vec3 _localPosition{0.0f};
  glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _localScale{1.0f};
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  mutable glm::mat4 _localToWorld{1.0f};
  mutable bool _dirty = true;
  uint64_t _changeStamp = NextChangeStamp();

  static uint64_t NextChangeStamp();
};

}  // namespace engine
