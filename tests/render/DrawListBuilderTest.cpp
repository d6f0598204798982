// The draw list builder without GL: what it draws, how it batches and in which order.
#include <algorithm>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

using namespace engine;
using render::DrawList;
using render::UiBatch;

namespace {

// Adds nothing to RenderFixture but gives these tests a suite name of their own. GoogleTest makes
// a new fixture for each test, so a world filled or settings changed in one test do not reach the
// next.
class DrawListBuilderTest : public rendertest::RenderFixture {};

// Copies the four components unchanged, so expected colours can be compared exactly with those
// stored in instances and vertices.
glm::vec4 Vec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

TEST_F(DrawListBuilderTest, MeshesOfOneShapeShareOneInstancedBatch) {
  MakeCamera({0, 10, -20});
  // Six columns by five rows: i % 6 picks the column and the integer division i / 6 the row, so i
  // = 13 lands at x = -2, z = 2.
  for (int i = 0; i < 30; ++i)
    MakeMesh("Cube", PrimitiveType::Cube, {float(i % 6) - 3.0f, 0.5f, float(i / 6)});
  for (int i = 0; i < 10; ++i)
    MakeMesh("Ball", PrimitiveType::Sphere, {float(i) - 5.0f, 0.5f, 8.0f}, Color::Red());
  // This cube, "Off" and "Elsewhere" all stand at the origin among the visible ones, so only their
  // state can keep them out. They must not raise the culled count either, which stays at 1 for the
  // object outside the view.
  MakeMesh("Hidden", PrimitiveType::Cube, {0, 0, 0})->gameObject()->SetActive(false);
  MakeMesh("Off", PrimitiveType::Cube, {0, 0, 0})->SetEnabled(false);
  MakeMesh("Behind", PrimitiveType::Cube, {0, 10, -40});
  MakeMesh("Elsewhere", PrimitiveType::Cube, {0, 0, 0})->gameObject()->SetLayer(5);
  // The mask holds one bit per layer; clearing bit 5 alone hides "Elsewhere" and leaves the other
  // layers visible.
  Camera::main()->cullingMask = ~(1 << 5);

  const DrawList& dl = Build();
  ASSERT_TRUE(dl.hasCamera);
  ASSERT_EQ(dl.opaque.size(), 2u);
  EXPECT_EQ(dl.opaque[0].mesh, Mesh::GetPrimitive(PrimitiveType::Cube));
  EXPECT_EQ(dl.opaque[0].instances.size(), 30u);
  EXPECT_EQ(dl.opaque[1].mesh, Mesh::GetPrimitive(PrimitiveType::Sphere));
  EXPECT_EQ(dl.opaque[1].instances.size(), 10u);
  EXPECT_EQ(dl.opaque[1].instances[0].color, Vec(Color::Red()));
  EXPECT_EQ(dl.culled, 1);  // "Behind"
  // Sky, two batches, water, one call for every blob shadow.
  EXPECT_EQ(dl.DrawCallCount(), 5);
  // A blob is one quad of two triangles, so 30 cubes and 10 balls need 40 × 6 = 240 indices.
  EXPECT_EQ(dl.shadowIndices.size(), 40u * 6u);  // "Behind" is outside the view, its shadow too
}

// Two objects with two parts each must give two batches of two instances: parts are grouped by
// mesh, not by the object they belong to.
TEST_F(DrawListBuilderTest, ModelPartsAndColourOverrides) {
  MakeCamera();
  std::shared_ptr<Model> model = Model::Parse(R"({"parts": [
      {"primitive": "cube", "position": [0, 0.5, 0], "color": [1, 0.5, 0.5]},
      {"primitive": "sphere", "position": [0, 1.5, 0], "scale": [0.5, 0.5, 0.5], "color": "#00FF00"}]})",
                                              "test model");
  ASSERT_TRUE(model);
  // Both objects share ownership of the one parsed model. The renderer is returned so that a
  // caller can still put a property block on it.
  auto make = [&](const char* name, float x) {
    GameObject* go = world.CreateGameObject(name);
    go->transform()->SetPosition({x, 0, 0});
    go->AddComponent<MeshFilter>()->SetModel(std::shared_ptr<const Model>(model));
    auto* r = go->AddComponent<MeshRenderer>();
    // Half red makes the product with the part colour visible: the cube's (1, 0.5, 0.5) becomes
    // 0.5 in all three channels, while the ball's pure green stays (0, 1, 0).
    r->material.baseColor = Color(0.5f, 1, 1, 1);
    return r;
  };
  make("Tinted", -2);
  // "Blue" has the same half-red material as "Tinted", so pure blue on both of its parts shows
  // that the block replaces the product instead of being multiplied into it.
  MaterialPropertyBlock block;
  block.SetColor("_Color", Color::Blue());
  make("Blue", 2)->SetPropertyBlock(block);

  const DrawList& dl = Build();
  ASSERT_EQ(dl.opaque.size(), 2u);
  const auto& cubes = dl.opaque[0].instances;
  const auto& balls = dl.opaque[1].instances;
  ASSERT_EQ(cubes.size(), 2u);
  ASSERT_EQ(balls.size(), 2u);
  EXPECT_EQ(cubes[0].color, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));  // part colour × base colour
  EXPECT_EQ(balls[0].color, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
  EXPECT_EQ(cubes[1].color, Vec(Color::Blue()));  // the block's colour wins over every part
  EXPECT_EQ(balls[1].color, Vec(Color::Blue()));
  // Parts sit in the object's space.
  EXPECT_FLOAT_EQ(cubes[0].model[3].x, -2.0f);
  EXPECT_FLOAT_EQ(cubes[0].model[3].y, 0.5f);
  EXPECT_FLOAT_EQ(balls[1].model[3].y, 1.5f);
  // glm matrices are stored by column: column 3 is the translation, column 0 the x axis, whose
  // length here is the ball part's scale of 0.5.
  EXPECT_FLOAT_EQ(balls[1].model[0].x, 0.5f);
}

// Seven renderers sit on one object and share its mesh. Red is 0.1 times the renderer's number, so
// each drawn instance can be traced back to its component.
TEST_F(DrawListBuilderTest, EveryMeshRendererOfAnObjectDraws) {
  MakeCamera();
  MeshRenderer* first = MakeMesh("Stack", PrimitiveType::Cube, {0, 0.5f, 0}, Color(0.1f, 0, 0, 1));
  GameObject* go = first->gameObject();
  std::vector<glm::vec4> expected = {Vec(first->material.baseColor)};
  for (int i = 2; i <= 7; ++i) {
    auto* r = go->AddComponent<MeshRenderer>();
    r->material.baseColor = Color(0.1f * static_cast<float>(i), 0, 0, 1);
    // Number 3 is disabled and must vanish; number 6 is translucent and must move to the
    // transparent list. That leaves 1, 2, 4, 5 and 7 in the opaque batch.
    if (i == 3)
      r->SetEnabled(false);
    else if (i == 6)
      r->material.baseColor.a = 0.5f;
    else
      expected.push_back(Vec(r->material.baseColor));
  }

  const DrawList& dl = Build();
  ASSERT_EQ(dl.opaque.size(), 1u);
  std::vector<glm::vec4> drawn;
  for (const render::MeshInstance& instance : dl.opaque[0].instances) drawn.push_back(instance.color);
  EXPECT_EQ(drawn, expected);  // in component order, the disabled one left out
  ASSERT_EQ(dl.transparent.size(), 1u);
  EXPECT_FLOAT_EQ(dl.transparent[0].instances[0].color.r, 0.6f);
}

// Game classes derived from the engine's renderers draw as those renderers do.
class Hull : public MeshRenderer {};
// Like Hull, it differs from its base in type only, so the test fails if the builder accepts
// nothing but the exact renderer class.
class Banner : public SpriteRenderer {};

TEST_F(DrawListBuilderTest, ClassesDerivedFromRenderersDrawAsTheirBase) {
  MakeCamera();
  MeshRenderer* hull = MakeMesh("Plain", PrimitiveType::Cube, {-1, 0.5f, 0});
  GameObject* boat = world.CreateGameObject("Boat");
  boat->AddComponent<MeshFilter>()->SetPrimitive(PrimitiveType::Cube);
  boat->AddComponent<Hull>()->material.baseColor = Color::Red();
  GameObject* flag = world.CreateGameObject("Flag");
  flag->transform()->SetPosition({0, 2, 0});
  flag->AddComponent<Banner>()->color = Color::Blue();
  MakeMesh("Plain again", PrimitiveType::Cube, {1, 0.5f, 0});

  const DrawList& dl = Build();
  // The boat's cube must join the batch of the two plain ones and keep its place between them, in
  // order of creation.
  ASSERT_EQ(dl.opaque.size(), 1u);
  const auto& cubes = dl.opaque[0].instances;
  ASSERT_EQ(cubes.size(), 3u);
  EXPECT_EQ(cubes[0].color, Vec(hull->material.baseColor));
  EXPECT_EQ(cubes[1].color, Vec(Color::Red()));
  // Four vertices are a single quad, the flag's.
  ASSERT_EQ(dl.worldVertices.size(), 4u);
  EXPECT_EQ(dl.worldVertices[0].color, Vec(Color::Blue()));
}

// Along z the camera is 6 from "Near", 11 from "Middle" and 16 from "Far". They are created in
// another order, so creation order cannot pass for sorting. Each has its own colour channel, which
// tells them apart in the result.
TEST_F(DrawListBuilderTest, TranslucentMeshesGoFarthestFirst) {
  MakeCamera({0, 2, -10});
  MakeMesh("Near", PrimitiveType::Cube, {0, 0, -4}, Color(1, 0, 0, 0.5f));
  MakeMesh("Far", PrimitiveType::Cube, {0, 0, 6}, Color(0, 1, 0, 0.5f));
  MakeMesh("Middle", PrimitiveType::Sphere, {0, 0, 1}, Color(0, 0, 1, 0.5f));
  MakeMesh("Solid", PrimitiveType::Cube, {2, 0, 0});
  const DrawList& dl = Build();
  ASSERT_EQ(dl.opaque.size(), 1u);
  // The two translucent cubes share a mesh but stay separate entries, because the sphere has to be
  // drawn between them. "Solid" is opaque and takes no part in the sorting.
  ASSERT_EQ(dl.transparent.size(), 3u);
  EXPECT_EQ(dl.transparent[0].instances[0].color.g, 1.0f);
  EXPECT_EQ(dl.transparent[1].instances[0].color.b, 1.0f);
  EXPECT_EQ(dl.transparent[2].instances[0].color.r, 1.0f);
}

TEST_F(DrawListBuilderTest, BlobShadowsLieOnWhatIsUnderThem) {
  MakeCamera({0, 30, -30});
  // The slab's top lies at y = 0 and it reaches 6 units from the centre in x and z. The cube at x
  // = 8 is therefore beyond its edge.
  MeshRenderer* ground = MakeMesh("Ground", PrimitiveType::Cube, {0, -0.5f, 0}, Color::Green(), {12, 1, 12});
  ground->castShadows = true;  // too big to have a blob: it receives instead
  MakeMesh("On ground", PrimitiveType::Cube, {0, 0.5f, 0});
  MakeMesh("Over water", PrimitiveType::Cube, {8, 0.5f, 0});
  // At this height no blob is expected at all. With the ground and "No caster" also without one,
  // three shadows remain, in order of creation: "On ground", "Over water", "Hovering".
  MakeMesh("High up", PrimitiveType::Cube, {-3, 12, 0});
  MakeMesh("No caster", PrimitiveType::Cube, {3, 0.5f, 0})->castShadows = false;
  MakeMesh("Hovering", PrimitiveType::Sphere, {-4, 2.5f, 2});

  const DrawList& dl = Build();
  ASSERT_EQ(dl.shadowVertices.size(), 3u * 4u);
  std::vector<float> heights, alphas;
  // Each shadow has four vertices, so a step of 4 reads the first corner of each one.
  for (size_t i = 0; i < dl.shadowVertices.size(); i += 4) {
    heights.push_back(dl.shadowVertices[i].position.y);
    alphas.push_back(dl.shadowVertices[i].color.a);
  }
  const float strength = builder.settings.shadowStrength;
  EXPECT_NEAR(heights[0], 0.02f, 1e-4f);  // on the ground's top, full strength
  EXPECT_NEAR(alphas[0], strength, 1e-4f);
  EXPECT_NEAR(heights[1], builder.settings.waterLevel + 0.02f, 1e-4f);  // off the ground: on the sea
  EXPECT_NEAR(heights[2], 0.02f, 1e-4f);                                // 2 above the ground: fainter
  // The sphere's centre is at 2.5 and its radius is 0.5, so its underside is 2 above the ground.
  // Strength falls in a straight line with that gap and would reach zero at shadowMaxHeight.
  EXPECT_NEAR(alphas[2], strength * (1.0f - 2.0f / builder.settings.shadowMaxHeight), 1e-4f);
}

TEST_F(DrawListBuilderTest, ShadowTuningComesFromTheSettings) {
  MakeCamera({0, 30, -30});
  MakeMesh("Ground", PrimitiveType::Cube, {0, -0.5f, 0}, Color::Green(), {12, 1, 12});
  MakeMesh("Sunk", PrimitiveType::Cube, {0, 0.0f, 0});  // half way into the ground
  // Replaces all the builder's settings, builds again and returns a copy of the first shadow
  // vertex. It uses EXPECT because a fatal ASSERT cannot return from a lambda that yields a value;
  // the default vertex avoids reading an empty list.
  const auto shadow = [&](const render::RenderSettings& settings) {
    builder.settings = settings;
    const DrawList& dl = Build();
    EXPECT_EQ(dl.shadowVertices.size(), 4u);
    return dl.shadowVertices.empty() ? render::WorldVertex{} : dl.shadowVertices[0];
  };
  render::RenderSettings settings;
  const render::WorldVertex onWater = shadow(settings);  // too deep in the ground to lie on it
  EXPECT_NEAR(onWater.position.y, settings.waterLevel + settings.shadowLift, 1e-5f);

  // The cube's underside is at -0.5, half a unit below the ground's top. A tolerance of 0.6 covers
  // that depth, so the shadow moves from the water to the ground.
  settings.shadowSurfaceTolerance = 0.6f;
  settings.shadowLift = 0.1f;
  settings.shadowSpread = 2.0f;
  // With no growth per unit of height, the blob's size depends on the cube's width and
  // shadowSpread alone.
  settings.shadowSpreadPerUnit = 0.0f;
  settings.shadowColor = {1, 0, 0};
  const render::WorldVertex onGround = shadow(settings);
  EXPECT_NEAR(onGround.position.y, 0.1f, 1e-5f);
  EXPECT_NEAR(onGround.position.x, -1.0f, 1e-5f);  // half of 1 wide × 2
  EXPECT_EQ(glm::vec3(onGround.color), glm::vec3(1, 0, 0));
}

// By depth alone the order would be 20, 8, 5 and the coin would come before the sparks. Its
// sorting order of 1 has to outweigh depth, which decides only between items of equal order.
TEST_F(DrawListBuilderTest, ParticlesAndSpritesSortByOrderThenDepth) {
  MakeCamera({0, 0, -10});
  GameObject* fx = world.CreateGameObject("Sparks");
  fx->transform()->SetPosition({0, 0, 5});
  auto* effect = fx->AddComponent<ParticleEffect>();
  // Without speed or gravity the particles do not move away from z = 5, so their place in the
  // depth order is certain.
  effect->burst.speed = 0.0f;
  effect->burst.gravity = 0.0f;
  effect->Emit(5);
  GameObject* icon = world.CreateGameObject("Icon");
  icon->transform()->SetPosition({0, 0, 8});  // behind the sparks, but a higher sorting order
  auto* sprite = icon->AddComponent<SpriteRenderer>();
  sprite->sprite = "icon_coin";
  sprite->sortingOrder = 1;
  GameObject* far = world.CreateGameObject("Far icon");
  far->transform()->SetPosition({0, 0, 20});
  far->AddComponent<SpriteRenderer>()->color = Color::Red();

  const DrawList& dl = Build();
  ASSERT_EQ(dl.worldIndices.size(), (5u + 2u) * 6u);
  // Far sprite (order 0, farthest), the sparks, then the coin (order 1).
  EXPECT_EQ(dl.worldVertices[0].color, Vec(Color::Red()));
  // The far sprite fills vertices 0 to 3, so vertex 4 is the first corner of the first particle.
  EXPECT_EQ(dl.worldVertices[4].mode, float(render::VertexMode::Disc));
  const render::WorldVertex& last = dl.worldVertices.back();
  EXPECT_EQ(last.mode, float(render::VertexMode::Sprite));
  EXPECT_NEAR(last.position.z, 8.0f, 1e-4f);
}

TEST_F(DrawListBuilderTest, TrailsAreRibbonsThinAndClearAtTheirOldEnd) {
  MakeCamera({0, 10, -10});
  GameObject* boat = world.CreateGameObject("Boat");
  auto* trail = boat->AddComponent<TrailRenderer>();
  trail->width = 0.4f;
  trail->color = Color(1, 1, 1, 0.8f);
  // Records points at x = 0, 1 and 2, oldest first. Vertices 0 and 1 are thus the old end and 4
  // and 5 the head; the two stretches between the points take six indices each.
  for (int i = 0; i < 3; ++i) {
    boat->transform()->SetPosition({float(i), 0, 0});
    trail->Record(0.0);
  }
  const DrawList& dl = Build();
  ASSERT_EQ(dl.worldVertices.size(), 3u * 2u);  // two edges per point; the head is the last point
  ASSERT_EQ(dl.worldIndices.size(), 2u * 6u);
  // The two edge vertices of a point are neighbours in the list, so the distance between them is
  // the ribbon's width there.
  const auto width = [&](size_t point) {
    return glm::distance(dl.worldVertices[point * 2].position, dl.worldVertices[point * 2 + 1].position);
  };
  EXPECT_NEAR(dl.worldVertices[0].color.a, 0.0f, 1e-6f);
  EXPECT_NEAR(dl.worldVertices[5].color.a, 0.8f, 1e-6f);
  EXPECT_NEAR(width(2), 0.4f, 1e-4f);
  EXPECT_LT(width(0), width(1));
  EXPECT_LT(width(1), width(2));
}

// ---------------------------------------------------------------- UI

// The colour of the first vertex of each batch.
std::vector<glm::vec4> BatchColours(const DrawList& dl) {
  std::vector<glm::vec4> out;
  // firstIndex points into the index list, which in turn names the vertex, so a batch must hold at
  // least one index.
  for (const UiBatch& b : dl.uiBatches) out.push_back(dl.uiVertices[dl.uiIndices[b.firstIndex]].color);
  return out;
}

TEST_F(DrawListBuilderTest, CanvasesDrawCameraOnesFarthestFirstThenOverlaysBySortingOrder) {
  Camera* camera = MakeCamera();
  const Color colours[] = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1), Color(1, 1, 0, 1)};
  // The canvases are created in an order that differs from the drawing order expected below, so
  // sorting has to do the work.
  Canvas* top = MakeCanvas("Top overlay", 5);
  Canvas* bottom = MakeCanvas("Bottom overlay", 0);
  Canvas* nearPlane = MakeCanvas("Near camera canvas", 0, RenderMode::ScreenSpaceCamera);
  Canvas* farPlane = MakeCanvas("Far camera canvas", 0, RenderMode::ScreenSpaceCamera);
  nearPlane->_worldCamera = camera;
  // Both camera canvases have sorting order 0, which leaves the plane distance to decide: the one
  // at 50 is drawn before the one at 10.
  nearPlane->planeDistance = 10;
  farPlane->_worldCamera = camera;
  farPlane->planeDistance = 50;
  MakeImage("A", top)->color = colours[0];
  MakeImage("B", bottom)->color = colours[1];
  MakeImage("C", nearPlane)->color = colours[2];
  MakeImage("D", farPlane)->color = colours[3];

  const DrawList& dl = Build();
  ASSERT_EQ(dl.uiBatches.size(), 4u);
  const std::vector<glm::vec4> order = BatchColours(dl);
  EXPECT_EQ(order[0], Vec(colours[3]));  // far camera canvas
  EXPECT_EQ(order[1], Vec(colours[2]));  // near camera canvas
  EXPECT_EQ(order[2], Vec(colours[1]));  // overlay, order 0
  EXPECT_EQ(order[3], Vec(colours[0]));  // overlay, order 5
  // An overlay's matrix takes canvas space to the screen: the canvas centre is the screen's.
  const glm::vec4 centre = dl.uiBatches[2].canvasToClip * glm::vec4(0, 0, 0, 1);
  EXPECT_NEAR(centre.x / centre.w, 0.0f, 1e-5f);
  EXPECT_NEAR(centre.y / centre.w, 0.0f, 1e-5f);
}

TEST_F(DrawListBuilderTest, BusyHudIsFewBatchesAndClippingSplitsThem) {
  Canvas* canvas = MakeCanvas("HUD");
  // Twenty columns by ten rows, 50 units apart: i = 45 lands at x = -250, y = -150.
  for (int i = 0; i < 200; ++i)
    MakeImage("Icon", canvas, {40, 40}, {float(i % 20) * 50 - 500, float(i / 20) * 50 - 250})->sprite =
        "icon_coin";
  for (int i = 0; i < 40; ++i) {
    GameObject* go = world.CreateGameObject("Label", canvas->transform());
    go->AddComponent<RectTransform>()->sizeDelta = {200, 60};
    go->AddComponent<Text>()->text = "x" + std::to_string(i);
  }
  const DrawList& plain = Build();
  // Sprites and text fit in one batch because the kind of drawing is stored per vertex, in its
  // mode, and does not need a separate call.
  EXPECT_EQ(plain.uiBatches.size(), 1u);
  EXPECT_FALSE(plain.uiBatches[0].scissor);

  // A masked list in the middle: its items get a batch of their own with the mask's pixels.
  Image* scroll = MakeImage("List", canvas, {540, 270}, {0, 500});
  scroll->gameObject()->AddComponent<RectMask2D>();
  // The mask reaches 135 units up and down from its centre. Rows are centred at -100, -30, 40,
  // 110, 180 and so on, each 60 high: the fourth spans 80 to 140 and is cut, the fifth starts at
  // 150 and is dropped. Four rows remain.
  for (int i = 0; i < 10; ++i)
    MakeImage("Row", scroll, {500, 60}, {0, float(i) * 70 - 100})->color = Color::Gray();
  // Created last, so it must be drawn after the masked rows. It cannot join the first batch
  // without changing that order, hence a third one.
  MakeImage("Over", canvas, {100, 100}, {0, -600});
  const DrawList& dl = Build();
  ASSERT_EQ(dl.uiBatches.size(), 3u);
  EXPECT_FALSE(dl.uiBatches[0].scissor);
  ASSERT_TRUE(dl.uiBatches[1].scissor);
  EXPECT_FALSE(dl.uiBatches[2].scissor);
  // 540 x 270 canvas units centred 500 above the middle of a 1080-unit wide canvas on 400 pixels.
  const float s = kWidth / 1080.0f;
  // At 400 / 1080 pixels per unit the mask is 200 × 100 pixels and starts at x = 100. Its y is
  // counted upwards from the bottom edge, since lying above the middle adds to it. The tolerance
  // of one pixel leaves room for rounding.
  const render::PixelRect& r = dl.uiBatches[1].scissorRect;
  EXPECT_NEAR(r.width, 540 * s, 1.0f);
  EXPECT_NEAR(r.height, 270 * s, 1.0f);
  EXPECT_NEAR(r.x, kWidth / 2 - 270 * s, 1.0f);
  EXPECT_NEAR(r.y, kHeight / 2 + (500 - 135) * s, 1.0f);
  // Rows wholly outside the mask are left out; the scissor cuts the ones across its edge.
  EXPECT_EQ(dl.uiBatches[1].indexCount, 4u * 6u);
}

// Vertices of the one image of the list, as canvas points.
std::vector<glm::vec2> Points(const DrawList& dl) {
  std::vector<glm::vec2> out;
  // A vertex is repeated for each triangle that uses it, so every three points in a row form one
  // triangle, which is the form Area() expects.
  for (uint32_t index : dl.uiIndices) out.push_back(dl.uiVertices[index].position);
  return out;
}

// Adds half the absolute cross product of two sides of each triangle, so winding does not matter.
// Overlapping triangles count twice and would show up as too large an area.
float Area(const std::vector<glm::vec2>& triangles) {
  float area = 0.0f;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const glm::vec2 a = triangles[i + 1] - triangles[i], b = triangles[i + 2] - triangles[i];
    area += std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
  }
  return area;
}

// One row of the table in ImageShapes: the first fields are set on the image, the others say what
// geometry must come out.
struct ImageCase {
  const char* name;
  const char* sprite;
  ImageType type;
  FillMethod method;
  // Its meaning depends on the method: in these cases 0 is the left and 1 the right for a
  // horizontal fill, 0 the bottom for a vertical one, and 2 the top for a radial one.
  int origin;
  float amount;
  size_t indices;      // triangles × 3
  float areaFraction;  // of the 200 × 100 rectangle
  float minX, maxX;    // horizontal extent in canvas units (the image is centred)
};

TEST_F(DrawListBuilderTest, ImageShapes) {
  // Nine slices are nine quads, 9 × 6 = 54 indices. The radial quarter runs clockwise from the top
  // and covers the upper right quadrant: x from 0 to 100, a quarter of the area, in two triangles.
  const ImageCase cases[] = {
      {"plain", "", ImageType::Simple, FillMethod::Horizontal, 0, 1, 6, 1.0f, -100, 100},
      {"simple sprite", "icon_coin", ImageType::Simple, FillMethod::Horizontal, 0, 1, 6, 1.0f, -100, 100},
      {"nine slices", "panel", ImageType::Sliced, FillMethod::Horizontal, 0, 1, 54, 1.0f, -100, 100},
      {"left quarter", "bar_fill", ImageType::Filled, FillMethod::Horizontal, 0, 0.25f, 6, 0.25f, -100, -50},
      {"right half", "", ImageType::Filled, FillMethod::Horizontal, 1, 0.5f, 6, 0.5f, 0, 100},
      {"bottom 30 %", "", ImageType::Filled, FillMethod::Vertical, 0, 0.3f, 6, 0.3f, -100, 100},
      {"radial quarter from the top", "circle", ImageType::Filled, FillMethod::Radial360, 2, 0.25f, 6, 0.25f,
       0, 100},
      {"radial three quarters", "", ImageType::Filled, FillMethod::Radial360, 0, 0.75f, 12, 0.75f, -100, 100},
      {"empty fill", "", ImageType::Filled, FillMethod::Radial360, 0, 0.0f, 0, 0.0f, 0, 0},
  };
  Canvas* canvas = MakeCanvas("Canvas");
  Image* image = MakeImage("Image", canvas, {200, 100});
  // One image serves all cases, so each turn sets every field the cases vary; nothing may carry
  // over from the previous row.
  for (const ImageCase& c : cases) {
    SCOPED_TRACE(c.name);
    image->sprite = c.sprite;
    image->type = c.type;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = true;
    image->SetFillAmount(c.amount);
    const DrawList& dl = Build();
    ASSERT_EQ(dl.uiIndices.size(), c.indices);
    // An empty fill has no vertices, so the extent would keep its starting values and there would
    // be no first vertex to read the mode from.
    if (c.indices == 0) continue;
    const std::vector<glm::vec2> points = Points(dl);
    EXPECT_NEAR(Area(points) / (200.0f * 100.0f), c.areaFraction, 1e-3f);
    float lo = 1e9f, hi = -1e9f;
    for (const glm::vec2& p : points) {
      lo = std::min(lo, p.x);
      hi = std::max(hi, p.x);
    }
    EXPECT_NEAR(lo, c.minX, 1e-3f);
    EXPECT_NEAR(hi, c.maxX, 1e-3f);
    const float mode = dl.uiVertices[0].mode;
    EXPECT_EQ(mode, float(*c.sprite ? render::VertexMode::Sprite : render::VertexMode::Solid));
  }
}

TEST_F(DrawListBuilderTest, TextIsOneQuadPerInkedGlyphInRunColours) {
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* go = world.CreateGameObject("Label", canvas->transform());
  go->AddComponent<RectTransform>()->sizeDelta = {800, 200};
  Text* text = go->AddComponent<Text>();
  // The colour tag covers "c" only. The bold "d" after it must return to the text's own blue.
  text->text = "Ab <color=#FF0000>c</color><b>d</b>";
  text->fontSize = 54;
  text->color = Color(0, 0, 1, 1);
  const DrawList& dl = Build();
  ASSERT_FALSE(text->GetFont()->isFallback()) << "data/fonts/DejaVuSans.ttf is missing";
  ASSERT_EQ(dl.uiIndices.size(), 4u * 6u);  // the space has no ink
  const glm::vec4 blue(0, 0, 1, 1), red(1, 0, 0, 1);
  const std::vector<glm::vec4> expected = {blue, blue, red, blue};
  for (size_t q = 0; q < 4; ++q) {
    EXPECT_EQ(dl.uiVertices[q * 4].color, expected[q]) << "glyph " << q;
    EXPECT_EQ(dl.uiVertices[q * 4].mode, float(render::VertexMode::Glyph));
  }
  // Glyphs are rasterised at the size they have on the screen: 54 units at 400 / 1080 px per unit.
  EXPECT_EQ(builder.glyphAtlas().glyphCount(), 4u);
  const TextLayout& layout = text->layout();
  // The layout keeps the space as a glyph, while the draw list has no quad for it. From there on
  // the two are numbered differently: "c" is layout glyph 3 but quad 2.
  ASSERT_EQ(layout.glyphs.size(), 5u);
  // The first quad starts at the pen position of "A" (its left bearing is about zero) and the
  // "c" quad lies right of the pen position of "c".
  const glm::vec2 penA = layout.glyphs[0].position, penC = layout.glyphs[3].position;
  float minA = 1e9f, minC = 1e9f;
  for (int k = 0; k < 4; ++k) {
    minA = std::min(minA, dl.uiVertices[k].position.x);
    // Quad 2 starts at vertex 2 × 4 = 8.
    minC = std::min(minC, dl.uiVertices[8 + k].position.x);
  }
  // One pixel is 1080 / 400 = 2.7 canvas units, so the checks below allow a difference of two
  // pixels, 5.4 units.
  const float unitsPerPixel = 1080.0f / kWidth;
  EXPECT_NEAR(minA, penA.x, 2.0f * unitsPerPixel);
  EXPECT_GT(minC, penC.x - 2.0f * unitsPerPixel);
}

// Each image is invisible for one reason of its own: zero alpha, an inactive object, a disabled
// component, or a width of zero despite a height of 50. None may leave an empty batch behind.
TEST_F(DrawListBuilderTest, NothingIsDrawnForInvisibleUi) {
  Canvas* canvas = MakeCanvas("Canvas");
  MakeImage("Clear", canvas)->color = Color(1, 1, 1, 0);
  MakeImage("Inactive", canvas)->gameObject()->SetActive(false);
  MakeImage("Disabled", canvas)->SetEnabled(false);
  MakeImage("Zero size", canvas, {0, 50});
  const DrawList& dl = Build();
  EXPECT_TRUE(dl.uiBatches.empty());
  EXPECT_TRUE(dl.uiIndices.empty());
  EXPECT_FALSE(dl.hasCamera);  // no camera: only the sky and the UI
  // The single call left is the sky.
  EXPECT_EQ(dl.DrawCallCount(), 1);
}

}  // namespace
