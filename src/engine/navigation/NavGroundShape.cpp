/*
 * Builds, checks, outlines and compares pieces of walkable ground in world space. The factories
 * set just the fields their kind uses, leave the rest at their defaults and accept any numbers, so
 * a shape has to pass IsValid() before its numbers can be relied on. IsValid() and Outline()
 * branch on the kind and read that kind's fields alone, while equality looks at all of them.
 */
#include "engine/navigation/NavGroundShape.h"

#include <cmath>

namespace engine {
namespace {

// Coordinates beyond this are refused: the grid works in float cells on a fixed lattice.
constexpr float kMaxCoordinate = 1.0e6f;

bool Usable(float v) { return std::isfinite(v) && std::fabs(v) <= kMaxCoordinate; }
bool Usable(const glm::vec2& v) { return Usable(v.x) && Usable(v.y); }
bool Usable(const glm::vec3& v) { return Usable(v.x) && Usable(v.y) && Usable(v.z); }

}  // namespace

NavGroundShape NavGroundShape::Box(const glm::vec3& center, const glm::vec2& size, float yawDegrees) {
  NavGroundShape s;
  s.kind = NavGroundKind::Box;
  s.center = glm::vec2(center.x, center.z);
  s.height = center.y;
  s.size = size;
  s.yawDegrees = yawDegrees;
  return s;
}

NavGroundShape NavGroundShape::Disc(const glm::vec3& center, float radius) {
  NavGroundShape s;
  s.kind = NavGroundKind::Disc;
  s.center = glm::vec2(center.x, center.z);
  s.height = center.y;
  s.radius = radius;
  return s;
}

NavGroundShape NavGroundShape::Polygon(std::vector<glm::vec2> points, float height) {
  NavGroundShape s;
  s.kind = NavGroundKind::Polygon;
  s.points = std::move(points);
  s.height = height;
  return s;
}

NavGroundShape NavGroundShape::Bridge(const glm::vec3& start, const glm::vec3& end, float width) {
  NavGroundShape s;
  s.kind = NavGroundKind::Bridge;
  s.start = start;
  s.end = end;
  s.width = width;
  return s;
}

// Range checks come before the size checks because NaN <= 0 is false, so a NaN width would pass
// the size test alone. On success `*why` is set to null; otherwise it points to a string literal
// that needs no freeing.
bool NavGroundShape::IsValid(const char** why) const {
  const char* reason = nullptr;
  switch (kind) {
    case NavGroundKind::Box:
      if (!Usable(center) || !Usable(size) || !Usable(yawDegrees) || !Usable(height))
        reason = "box has a non-finite or out-of-range number";
      else if (size.x <= 0.0f || size.y <= 0.0f)
        reason = "box size is not positive";
      break;
    case NavGroundKind::Disc:
      if (!Usable(center) || !Usable(radius) || !Usable(height))
        reason = "disc has a non-finite or out-of-range number";
      else if (radius <= 0.0f)
        reason = "disc radius is not positive";
      break;
    case NavGroundKind::Polygon:
      if (points.size() < 3) {
        reason = "polygon has fewer than three points";
      } else if (!Usable(height)) {
        reason = "polygon height is non-finite or out of range";
      } else {
        for (const glm::vec2& p : points) {
          if (!Usable(p)) {
            reason = "polygon has a non-finite or out-of-range point";
            break;
          }
        }
      }
      break;
    // The ends are compared on XZ only, so (0, 0, 0) to (0, 5, 0) is refused despite the height
    // difference.
    case NavGroundKind::Bridge:
      if (!Usable(start) || !Usable(end) || !Usable(width))
        reason = "bridge has a non-finite or out-of-range number";
      else if (width <= 0.0f)
        reason = "bridge width is not positive";
      else if (start.x == end.x && start.z == end.z)
        reason = "bridge ends are at the same place";
      break;
    default: reason = "unknown shape kind"; break;
  }
  if (why) *why = reason;
  return reason == nullptr;
}

std::vector<glm::vec2> NavGroundShape::Outline() const {
  switch (kind) {
    case NavGroundKind::Box: {
      const float yaw = glm::radians(yawDegrees);
      const float c = std::cos(yaw), s = std::sin(yaw);
      // Yaw turns +Z toward +X: the box's own X axis is (cos, -sin), its Z axis (sin, cos).
      const glm::vec2 ax = glm::vec2(c, -s) * (size.x * 0.5f);
      // With size (4, 2) and yaw 90, ax is (0, -2) and az is (1, 0), so the box spans 2 along X
      // and 4 along Z.
      const glm::vec2 az = glm::vec2(s, c) * (size.y * 0.5f);
      return {center - ax - az, center + ax - az, center + ax + az, center - ax + az};
    }
    case NavGroundKind::Bridge: {
      const glm::vec2 a(start.x, start.z), b(end.x, end.z);
      const glm::vec2 d = b - a;
      const float len = std::sqrt(d.x * d.x + d.y * d.y);
      // Guards the division by len below; the negated test also catches NaN.
      if (!(len > 0.0f)) return {};
      // The direction turned a quarter and scaled to half the width: from (0, 0) to (0, 10) with
      // width 2 this is (-1, 0), putting the long edges at x = 1 and x = -1.
      const glm::vec2 side = glm::vec2(-d.y, d.x) * (width * 0.5f / len);
      return {a - side, b - side, b + side, a + side};
    }
    case NavGroundKind::Polygon: return points;
    // A disc has no corners, so its extent has to come from center and radius.
    case NavGroundKind::Disc:
    default: return {};
  }
}

// Exact comparison without tolerance: a NaN in a field makes a shape unequal even to itself, and
// the same outline begun at another point counts as different.
bool operator==(const NavGroundShape& a, const NavGroundShape& b) {
  return a.kind == b.kind && a.center == b.center && a.size == b.size && a.yawDegrees == b.yawDegrees &&
         a.radius == b.radius && a.points == b.points && a.start == b.start && a.end == b.end &&
         a.width == b.width && a.height == b.height;
}

}  // namespace engine
