/*
 * Builds the primitive shapes as vertex and index lists and converts primitive types to names and
 * back. CreatePrimitive runs one Build function, which appends vertices and triangles without
 * regard to winding; OrientTriangles then settles the winding, and RecalculateBounds the box.
 * GetPrimitive keeps one finished mesh per type. Where faces meet at a hard edge the vertices are
 * repeated, because a vertex carries a single normal.
 */
#include "engine/graphics/Mesh.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr int kSegments = 24;  // around
constexpr int kRings = 16;     // pole to pole (even, so a capsule splits at the equator)

struct PrimitiveName {
  PrimitiveType type;
  const char* name;
};
// Both name conversions read this table, and its size is also the size of GetPrimitive's cache,
// which is indexed by enum value. A new primitive needs an entry here, or it has no name and no
// cache slot.
constexpr std::array<PrimitiveName, 8> kNames{{{PrimitiveType::Cube, "cube"},
                                               {PrimitiveType::Sphere, "sphere"},
                                               {PrimitiveType::Cylinder, "cylinder"},
                                               {PrimitiveType::Capsule, "capsule"},
                                               {PrimitiveType::Cone, "cone"},
                                               {PrimitiveType::Plane, "plane"},
                                               {PrimitiveType::Quad, "quad"},
                                               {PrimitiveType::None, "none"}}};

// Returns an index rather than a reference, since the vector may move its elements as it grows.
uint32_t AddVertex(Mesh& m, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
  m.vertices.push_back({p, n, uv});
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
  m.indices.push_back(a);
  m.indices.push_back(b);
  m.indices.push_back(c);
}

// A grid of rows × columns vertices made into quads (two triangles each), skipping triangles
// that collapse to a point (at the poles of round shapes).
void AddGrid(Mesh& m, uint32_t first, int rows, int columns) {
  // Vertices are laid out row by row: with first = 0 and 25 columns, row 1, column 2 is vertex 27.
  auto at = [&](int r, int c) { return first + static_cast<uint32_t>(r * columns + c); };
  auto degenerate = [&](uint32_t a, uint32_t b, uint32_t c) {
    const glm::vec3& pa = m.vertices[a].position;
    const glm::vec3& pb = m.vertices[b].position;
    const glm::vec3& pc = m.vertices[c].position;
    // The cross product's length is twice the triangle's area. At the cone's apex a whole row
    // shares one point, so (a, d, b) is dropped and (b, d, e) kept, giving 24 side triangles
    // instead of 48.
    return glm::length(glm::cross(pb - pa, pc - pa)) < 1e-9f;
  };
  for (int r = 0; r + 1 < rows; ++r) {
    for (int c = 0; c + 1 < columns; ++c) {
      uint32_t a = at(r, c), b = at(r, c + 1), d = at(r + 1, c), e = at(r + 1, c + 1);
      if (!degenerate(a, d, b)) AddTriangle(m, a, d, b);
      if (!degenerate(b, d, e)) AddTriangle(m, b, d, e);
    }
  }
}

// A disc of radius r at height y facing `up` (+1) or down (-1).
void AddDisc(Mesh& m, float y, float radius, float facing) {
  glm::vec3 n(0.0f, facing, 0.0f);
  uint32_t centre = AddVertex(m, {0.0f, y, 0.0f}, n, {0.5f, 0.5f});
  uint32_t first = static_cast<uint32_t>(m.vertices.size());
  // Runs to kSegments inclusive, so the rim has 25 vertices and the last closes the circle; the
  // loop below can use s + 1 without wrapping round.
  for (int s = 0; s <= kSegments; ++s) {
    float phi = 2.0f * kPi * static_cast<float>(s) / kSegments;
    float x = std::cos(phi), z = std::sin(phi);
    AddVertex(m, {x * radius, y, z * radius}, n, {0.5f + 0.5f * x, 0.5f + 0.5f * z});
  }
  for (int s = 0; s < kSegments; ++s)
    AddTriangle(m, centre, first + static_cast<uint32_t>(s), first + static_cast<uint32_t>(s + 1));
}

// Rows of rings around the Y axis: ring(row) gives (radius, y, normal) at angle phi.
template <class RingFn>
void AddRevolved(Mesh& m, int rows, RingFn ring) {
  uint32_t first = static_cast<uint32_t>(m.vertices.size());
  for (int r = 0; r < rows; ++r) {
    // The seam column is stored twice, with u = 0 and u = 1. Sharing one vertex would squeeze the
    // whole texture backwards into the last segment.
    for (int s = 0; s <= kSegments; ++s) {
      float u = static_cast<float>(s) / kSegments;
      float phi = 2.0f * kPi * u;
      glm::vec3 p, n;
      ring(r, phi, p, n);
      // v falls from 1 at the first row to 0 at the last. `rows` must be at least 2, as it divides
      // by rows - 1.
      AddVertex(m, p, n, {u, 1.0f - static_cast<float>(r) / static_cast<float>(rows - 1)});
    }
  }
  AddGrid(m, first, rows, kSegments + 1);
}

void BuildCube(Mesh& m) {
  const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const glm::vec3& n : normals) {
    // u must not be parallel to n, or the cross product below would be zero, so the top and bottom
    // faces take X instead of Y.
    glm::vec3 u = std::fabs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    glm::vec3 v = glm::cross(n, u);
    uint32_t first = static_cast<uint32_t>(m.vertices.size());
    // Bit 0 of i picks the side along u, bit 1 the side along v. For n = (0, 1, 0), v is (0, 0,
    // -1), so i = 3 gives the corner (0.5, 0.5, -0.5) with uv (1, 1).
    for (int i = 0; i < 4; ++i) {
      float a = (i & 1) ? 0.5f : -0.5f;
      float b = (i & 2) ? 0.5f : -0.5f;
      AddVertex(m, n * 0.5f + u * a + v * b, n, {a + 0.5f, b + 0.5f});
    }
    AddTriangle(m, first, first + 1, first + 3);
    AddTriangle(m, first, first + 3, first + 2);
  }
}

void BuildSphere(Mesh& m) {
  AddRevolved(m, kRings + 1, [](int r, float phi, glm::vec3& p, glm::vec3& n) {
    // theta goes from 0 at the top pole to pi at the bottom, so row 8 of 0 to 16 is the equator.
    float theta = kPi * static_cast<float>(r) / kRings;
    n = glm::vec3(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
    p = n * 0.5f;
  });
}

void BuildCapsule(Mesh& m) {
  // Upper half-sphere raised by 0.5, lower one lowered by 0.5; the equator ring is doubled and the
  // band between the two copies is the cylinder.
  constexpr int half = kRings / 2;
  AddRevolved(m, kRings + 2, [](int r, float phi, glm::vec3& p, glm::vec3& n) {
    // Rows 0 to 8 use rings 0 to 8 and rows 9 to 17 use rings 8 to 16. Rows 8 and 9 are thus the
    // same ring at y = 0.5 and y = -0.5, and the poles land at y = 1 and y = -1.
    int ringIndex = r <= half ? r : r - 1;
    float lift = r <= half ? 0.5f : -0.5f;
    float theta = kPi * static_cast<float>(ringIndex) / kRings;
    n = glm::vec3(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
    p = n * 0.5f + glm::vec3(0.0f, lift, 0.0f);
  });
}

void BuildCylinder(Mesh& m) {
  AddRevolved(m, 2, [](int r, float phi, glm::vec3& p, glm::vec3& n) {
    n = glm::vec3(std::cos(phi), 0.0f, std::sin(phi));
    p = glm::vec3(n.x * 0.5f, r == 0 ? 1.0f : -1.0f, n.z * 0.5f);
  });
  // The caps add their own rim vertices, since the side's normals point outwards and the caps'
  // along Y.
  AddDisc(m, 1.0f, 0.5f, 1.0f);
  AddDisc(m, -1.0f, 0.5f, -1.0f);
}

void BuildCone(Mesh& m) {
  // Side: apex row and base row, normals tilted by the slope (height 1, radius 0.5).
  AddRevolved(m, 2, [](int r, float phi, glm::vec3& p, glm::vec3& n) {
    // The side runs along (0.5, -1) in radius and height; (1, 0.5) is perpendicular to it, as 0.5
    // - 0.5 = 0.
    n = glm::normalize(glm::vec3(std::cos(phi), 0.5f, std::sin(phi)));
    float radius = r == 0 ? 0.0f : 0.5f;
    p = glm::vec3(std::cos(phi) * radius, r == 0 ? 0.5f : -0.5f, std::sin(phi) * radius);
  });
  AddDisc(m, -0.5f, 0.5f, -1.0f);
}

// `cells` must be at least 1, as the uvs divide by it. With 10 cells and size 10 this makes 121
// vertices from (-5, 0, -5) to (5, 0, 5) and 200 triangles.
void BuildPlane(Mesh& m, int cells, float size) {
  uint32_t first = static_cast<uint32_t>(m.vertices.size());
  for (int r = 0; r <= cells; ++r) {
    for (int c = 0; c <= cells; ++c) {
      float u = static_cast<float>(c) / static_cast<float>(cells);
      float v = static_cast<float>(r) / static_cast<float>(cells);
      AddVertex(m, {(u - 0.5f) * size, 0.0f, (v - 0.5f) * size}, {0, 1, 0}, {u, v});
    }
  }
  AddGrid(m, first, cells + 1, cells + 1);
}

void BuildQuad(Mesh& m) {
  glm::vec3 n(0, 0, -1);
  uint32_t a = AddVertex(m, {-0.5f, -0.5f, 0}, n, {0, 0});
  uint32_t b = AddVertex(m, {0.5f, -0.5f, 0}, n, {1, 0});
  uint32_t c = AddVertex(m, {-0.5f, 0.5f, 0}, n, {0, 1});
  uint32_t d = AddVertex(m, {0.5f, 0.5f, 0}, n, {1, 1});
  AddTriangle(m, a, b, d);
  AddTriangle(m, a, d, c);
}

// Puts every triangle in the documented winding: cross(b - a, c - a) against the normals.
void OrientTriangles(Mesh& m) {
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const MeshVertex& a = m.vertices[m.indices[i]];
    const MeshVertex& b = m.vertices[m.indices[i + 1]];
    const MeshVertex& c = m.vertices[m.indices[i + 2]];
    glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    // Swapping two corners reverses the face direction. AddDisc, for example, emits one order for
    // both facings: its cross product points down, so an upward disc is kept and a downward one is
    // flipped here. This relies on the vertex normals being right.
    if (glm::dot(face, a.normal + b.normal + c.normal) > 0.0f) std::swap(m.indices[i + 1], m.indices[i + 2]);
  }
}

}  // namespace

const char* PrimitiveTypeName(PrimitiveType type) {
  for (const PrimitiveName& n : kNames)
    if (n.type == type) return n.name;
  return "?";
}

// `out` is left untouched on failure. "none" is a valid name and gives true.
bool ParsePrimitiveType(std::string_view name, PrimitiveType& out) {
  std::string lower(name);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // non-ASCII bytes can be where char is signed.
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (const PrimitiveName& n : kNames) {
    if (lower == n.name) {
      out = n.type;
      return true;
    }
  }
  return false;
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = glm::vec3(0.0f);
    return;
  }
  // Starts from a real vertex, not zero; otherwise a mesh away from the origin would get a box
  // stretched to include it.
  boundsMin = boundsMax = vertices.front().position;
  for (const MeshVertex& v : vertices) {
    boundsMin = glm::min(boundsMin, v.position);
    boundsMax = glm::max(boundsMax, v.position);
  }
}

Mesh Mesh::CreatePrimitive(PrimitiveType type) {
  Mesh m;
  m.name = PrimitiveTypeName(type);
  switch (type) {
    case PrimitiveType::Cube: BuildCube(m); break;
    case PrimitiveType::Sphere: BuildSphere(m); break;
    case PrimitiveType::Cylinder: BuildCylinder(m); break;
    case PrimitiveType::Capsule: BuildCapsule(m); break;
    case PrimitiveType::Cone: BuildCone(m); break;
    case PrimitiveType::Plane: BuildPlane(m, 10, 10.0f); break;
    case PrimitiveType::Quad: BuildQuad(m); break;
    // Leaves the mesh empty, which the two steps below accept: no triangles to turn, and zero
    // bounds.
    case PrimitiveType::None: break;
  }
  OrientTriangles(m);
  m.RecalculateBounds();
  return m;
}

std::shared_ptr<const Mesh> Mesh::GetPrimitive(PrimitiveType type) {
  static std::array<std::shared_ptr<const Mesh>, kNames.size()> cache;
  size_t index = static_cast<size_t>(type);
  // None has a slot within the cache's range, so it needs its own test to give null instead of an
  // empty mesh.
  if (index >= cache.size() || type == PrimitiveType::None) return nullptr;
  if (!cache[index]) cache[index] = std::make_shared<const Mesh>(CreatePrimitive(type));
  return cache[index];
}

}  // namespace engine
