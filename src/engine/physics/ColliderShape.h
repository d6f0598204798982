#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Bounds.h"

namespace engine {

// A collider's shape placed in world space: what the overlap tests work on. Colliders build one
// from their fields and their Transform (Collider::WorldShape); the queries build one for the
// probe. Overlap tests are exact for every pair of kinds, and touching counts as overlapping.
struct ColliderShape {
  enum class Kind { None, Sphere, Box, Capsule };

  Kind kind = Kind::None;
  glm::vec3 center{0.0f};       // sphere and box centre; capsule: midpoint of the segment
  glm::mat3 axes{1.0f};         // box: its three unit axes in world space (columns)
  glm::vec3 halfExtents{0.0f};  // box: half its size along each of its axes
  glm::vec3 p0{0.0f};           // capsule: ends of the inner segment
  glm::vec3 p1{0.0f};
  float radius = 0.0f;  // sphere and capsule

  static ColliderShape Sphere(const glm::vec3& center, float radius);
  static ColliderShape Box(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation);
  static ColliderShape Capsule(const glm::vec3& p0, const glm::vec3& p1, float radius);

  // False for Kind::None and for shapes with non-finite numbers (such a shape touches nothing).
  bool IsValid() const;
  // The smallest world axis-aligned box around the shape.
  Bounds bounds() const;

  static bool Overlap(const ColliderShape& a, const ColliderShape& b);
};

}  // namespace engine
