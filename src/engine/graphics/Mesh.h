#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// The built-in shapes, in the sizes common engines use: a unit cube, a sphere of diameter 1, a
// cylinder and a capsule 2 high and 1 across, a cone 1 high and 1 across at the base, a plane of
// 10 × 10 facing up, a quad of 1 × 1 facing -Z. All are centred on the origin. None: no mesh.
enum class PrimitiveType { Cube, Sphere, Cylinder, Capsule, Cone, Plane, Quad, None };

const char* PrimitiveTypeName(PrimitiveType type);  // "cube", "sphere", ..., "none"
// Parses a name as written by PrimitiveTypeName (any letter case); false for anything else.
bool ParsePrimitiveType(std::string_view name, PrimitiveType& out);

struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};
};

// Triangles over shared vertices, for the renderer to upload. Triangles wind counter-clockwise
// when seen from outside on screen through a Camera's matrices (OpenGL's default front face); in
// the engine's left-handed axes that means cross(b - a, c - a) points inward. Normals point out.
class Mesh {
 public:
  std::string name;
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle
  glm::vec3 boundsMin{0.0f};
  glm::vec3 boundsMax{0.0f};

  size_t triangleCount() const { return indices.size() / 3; }
  void RecalculateBounds();

  // The shared, immutable mesh of a primitive, built on first use and kept for the process
  // (null for None).
  static std::shared_ptr<const Mesh> GetPrimitive(PrimitiveType type);
  // A fresh copy (not cached), e.g. to modify.
  static Mesh CreatePrimitive(PrimitiveType type);
};

}  // namespace engine
