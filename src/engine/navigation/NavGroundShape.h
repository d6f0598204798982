#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

// The kinds of authored walkable ground.
enum class NavGroundKind { Box, Disc, Polygon, Bridge };

// One piece of walkable ground in world space, flat on the XZ plane (+Y up). Boxes, discs and
// polygons are level at `height`; a bridge runs from `start` to `end` and its height follows the
// line between them, so a bridge between islands of different heights is a ramp.
struct NavGroundShape {
  NavGroundKind kind = NavGroundKind::Box;
  glm::vec2 center{0.0f};         // box and disc centre (x, z)
  glm::vec2 size{0.0f};           // box: full size along its own X and Z axes
  float yawDegrees = 0.0f;        // box: rotation about +Y
  float radius = 0.0f;            // disc
  std::vector<glm::vec2> points;  // polygon outline (x, z), either winding, even-odd filled
  glm::vec3 start{0.0f};          // bridge ends (their y is the walking height there)
  glm::vec3 end{0.0f};
  float width = 0.0f;   // bridge: full width across the line start..end
  float height = 0.0f;  // walking height of boxes, discs and polygons

  static NavGroundShape Box(const glm::vec3& center, const glm::vec2& size, float yawDegrees = 0.0f);
  static NavGroundShape Disc(const glm::vec3& center, float radius);
  static NavGroundShape Polygon(std::vector<glm::vec2> points, float height = 0.0f);
  static NavGroundShape Bridge(const glm::vec3& start, const glm::vec3& end, float width);

  // False (with the reason in *why) for non-finite numbers, sizes that are not positive, polygons
  // of fewer than three points and bridges whose ends coincide.
  bool IsValid(const char** why = nullptr) const;
  // The XZ outline of boxes and bridges (four corners); polygons return their points.
  std::vector<glm::vec2> Outline() const;

  friend bool operator==(const NavGroundShape& a, const NavGroundShape& b);
  friend bool operator!=(const NavGroundShape& a, const NavGroundShape& b) { return !(a == b); }
};

}  // namespace engine
