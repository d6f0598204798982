/*
 * Checks the built-in primitive meshes and the models assembled from them. The parameterised test
 * runs once for each shape and compares its bounds, normals and triangle order with fixed rules. A
 * second test projects a cube through a camera to show what that triangle order means on screen.
 * The model tests parse JSON into parts with a shape, a transform and a colour, and check that bad
 * input gives null together with a message in the log.
 */
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "TestNames.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Model.h"

namespace {

using engine::Mesh;
using engine::PrimitiveType;

// min and max are opposite corners of the expected bounding box. Flat shapes have equal values on
// one axis, such as y = 0 for the plane.
struct PrimitiveCase {
  PrimitiveType type;
  glm::vec3 min;
  glm::vec3 max;
};

// GoogleTest finds this function by argument-dependent lookup and prints the shape's name instead
// of the raw bytes of the case.
void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << PrimitiveTypeName(c.type); }

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, IsClosedUnderItsBoundsWithOutwardNormalsAndOneWinding) {
  const PrimitiveCase& c = GetParam();
  std::shared_ptr<const Mesh> mesh = Mesh::GetPrimitive(c.type);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(Mesh::GetPrimitive(c.type), mesh);  // cached
  EXPECT_EQ(mesh->name, engine::PrimitiveTypeName(c.type));
  ASSERT_GT(mesh->triangleCount(), 0u);
  ASSERT_EQ(mesh->indices.size() % 3, 0u);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(mesh->boundsMin[axis], c.min[axis], 1e-5f) << mesh->name;
    EXPECT_NEAR(mesh->boundsMax[axis], c.max[axis], 1e-5f) << mesh->name;
  }
  // Taken from the expected box, not from the mesh. It is the origin for all the shapes listed
  // below.
  glm::vec3 centre = (c.min + c.max) * 0.5f;
  for (const engine::MeshVertex& v : mesh->vertices) {
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    // Normals point away from the centre (flat shapes: along their facing).
    if (c.type != PrimitiveType::Plane && c.type != PrimitiveType::Quad) {
      // Zero or more means that the normal does not point inward; the small negative limit absorbs
      // rounding.
      EXPECT_GE(glm::dot(v.normal, v.position - centre), -1e-4f) << mesh->name;
    }
  }
  for (size_t i = 0; i < mesh->indices.size(); i += 3) {
    // ASSERT ends the test here, before a bad index could be used to read past the vertices below.
    for (int k = 0; k < 3; ++k) ASSERT_LT(mesh->indices[i + static_cast<size_t>(k)], mesh->vertices.size());
    const auto& a = mesh->vertices[mesh->indices[i]];
    const auto& b = mesh->vertices[mesh->indices[i + 1]];
    const auto& d = mesh->vertices[mesh->indices[i + 2]];
    // The length of this cross product is twice the triangle's area, so zero means that corners
    // coincide or lie on one line.
    glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
    ASSERT_GT(glm::length(face), 0.0f) << mesh->name << " has a degenerate triangle";
    // A negative result means (b - a) x (d - a) points against the vertex normals. Swapping two
    // indices of a triangle flips the sign, so this holds all shapes to one winding.
    EXPECT_LT(glm::dot(face, a.normal + b.normal + d.normal), 0.0f) << mesh->name << " triangle " << i / 3;
  }
}

// Cylinder and capsule are 2 units high, the cone only 1. The plane is 10 by 10 and lies in XZ,
// while the quad is 1 by 1 and stands in XY. The final argument names each test after its shape,
// so those names must be unique and valid in a test name.
INSTANTIATE_TEST_SUITE_P(
    All, PrimitiveTest,
    ::testing::Values(PrimitiveCase{PrimitiveType::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      PrimitiveCase{PrimitiveType::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      PrimitiveCase{PrimitiveType::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                      PrimitiveCase{PrimitiveType::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                      PrimitiveCase{PrimitiveType::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      PrimitiveCase{PrimitiveType::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
                      PrimitiveCase{PrimitiveType::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}}),
    [](const ::testing::TestParamInfo<PrimitiveCase>& p) { return PrimitiveTypeName(p.param.type); });

TEST(MeshWinding, FacesTowardTheCameraAreCounterClockwiseOnScreen) {
  engine::World world;
  auto* camera = world.CreateGameObject("Camera")->AddComponent<engine::Camera>();
  // Each coordinate lies beyond the cube's half size of 0.5, so exactly the +X, +Y and -Z faces
  // are visible.
  camera->transform()->SetPosition({2, 3, -4});
  camera->transform()->LookAt({0, 0, 0});
  std::shared_ptr<const Mesh> cube = Mesh::GetPrimitive(PrimitiveType::Cube);
  int front = 0;
  for (size_t i = 0; i < cube->indices.size(); i += 3) {
    glm::vec3 p[3], s[3];
    glm::vec3 normal(0.0f);
    for (int k = 0; k < 3; ++k) {
      const auto& v = cube->vertices[cube->indices[i + static_cast<size_t>(k)]];
      p[k] = v.position;
      s[k] = camera->WorldToScreenPoint(v.position);
      normal += v.normal;
    }
    // Twice the signed area of the projected triangle. With x to the right and y upward, a
    // positive value means counter-clockwise.
    float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
    // Only the sign matters, so the summed normals need no normalising, and any point of the face
    // would serve as well as p[0].
    bool facesCamera = glm::dot(normal, camera->transform()->position() - p[0]) > 0.0f;
    EXPECT_EQ(area > 0.0f, facesCamera) << "triangle " << i / 3;
    front += facesCamera ? 1 : 0;
  }
  EXPECT_EQ(front, 6);  // three faces seen, two triangles each
}

TEST(ModelLoad, ReadsPartsWithTransformsAndColours) {
  auto model = engine::Model::Parse(R"({"type": "Model", "parts": [
      {"name": "Deck", "primitive": "cube", "position": [0, 0.1, 0], "scale": [2, 0.2, 3], "color": "#FF8000"},
      {"primitive": "cylinder", "rotation": [0, 90, 0], "color": [0.5, 0.25, 1, 0.5]}]})",
                                    "models/Raft.json");
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->parts.size(), 2u);
  const engine::ModelPart& deck = model->parts[0];
  EXPECT_EQ(deck.primitive, PrimitiveType::Cube);
  // Hex 80 is 128, so green is 128/255 and not exactly one half.
  EXPECT_EQ(deck.color, engine::Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
  // Scale comes before translation: y is 0.5 * 0.2 + 0.1 = 0.2. The other order would give (0.5 +
  // 0.1) * 0.2 = 0.12.
  glm::vec4 corner = deck.localMatrix() * glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
  EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
  EXPECT_NEAR(corner.y, 0.2f, 1e-5f);
  EXPECT_NEAR(corner.z, 1.5f, 1e-5f);
  // This part gives no name, position or scale, which shows that they are optional.
  const engine::ModelPart& mast = model->parts[1];
  EXPECT_EQ(mast.primitive, PrimitiveType::Cylinder);
  EXPECT_EQ(mast.color, engine::Color(0.5f, 0.25f, 1.0f, 0.5f));
  glm::vec3 forward = mast.rotationQuat() * glm::vec3(0, 0, 1);
  EXPECT_NEAR(forward.x, 1.0f, 1e-5f);  // yaw 90 turns +Z to +X
}

TEST(ModelLoad, BadModelsAreRefusedNamingFileAndPlace) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Text that is not valid JSON is reported by line, since there is no path to a value yet; the
  // other rows name the place. "none" gets a different message from "pyramid" because it is a
  // known name that has no shape.
  const Case cases[] = {
      {"{", "models/Bad.json at line"},
      {R"({"parts": []})", "/parts: expected at least one part"},
      {R"({"parts": [{"primitive": "pyramid"}]})", "at /parts/0/primitive: unknown name \"pyramid\""},
      {R"({"parts": [{"primitive": "none"}]})", "/parts/0/primitive: expected a shape"},
      {R"({"parts": [{"primitive": "cube", "position": [0, 0]}]})", "at /parts/0/position"},
      {R"({"parts": [{"primitive": "cube", "color": "#GG0000"}]})", "at /parts/0/color: expected a colour"},
      {R"({"parts": [{"primitive": "cube", "scale": [1, "2", 1]}]})", "at /parts/0/scale/1"},
      {R"({"parts": [{"primitive": "cube", "colour": "#FF0000"}]})", "unknown field \"colour\""},
      {R"({"type": "AnimatorController", "parts": []})", "at /type"},
  };
  for (const Case& c : cases) {
    // Created anew for each row, so a message logged for an earlier row cannot match.
    engine::LogCapture capture;
    std::string error;
    EXPECT_EQ(engine::Model::Parse(c.json, "models/Bad.json", &error), nullptr) << c.json;
    EXPECT_NE(error.find("models/Bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, c.message));
  }
  engine::LogCapture capture;
  // No error string is passed here, so the log has to name the file.
  EXPECT_EQ(engine::Model::LoadFile("/nonexistent/Boat.json"), nullptr);
  EXPECT_TRUE(capture.Contains("/nonexistent/Boat.json"));
}

}  // namespace
