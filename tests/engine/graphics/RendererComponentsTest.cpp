/*
 * Exercises the components that draw things: colour overrides on a mesh renderer, particle bursts,
 * trails, and the reading of their fields from JSON. Time moves only when a test calls Step or
 * Simulate, so particle and point counts can be worked out by hand from step sizes and lifetimes.
 * Particle directions come from the world's random generator, which makes them repeatable for a
 * given seed. The last test registers the graphics types before it looks them up and reads fields
 * into live components.
 */
#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/JsonReader.h"
#include "engine/data/Reflection.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/TrailRenderer.h"

namespace {

using engine::Color;

TEST(PropertyBlock, ColourOverrideReplacesTheRenderersColour) {
  const int colorId = engine::Shader::PropertyToID("_Color");
  EXPECT_EQ(colorId, engine::Shader::PropertyToID("_Color"));
  EXPECT_EQ(colorId, static_cast<int>(0x1544f2b1u));  // pinned: FNV-1a, stable across runs
  engine::World world;
  auto* go = world.CreateGameObject("Hero");
  go->AddComponent<engine::MeshFilter>()->SetPrimitive(engine::PrimitiveType::Capsule);
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  renderer->material.baseColor = Color(0.5f, 0.5f, 1.0f);
  engine::ModelPart part;
  part.color = Color(1.0f, 0.0f, 0.0f);
  EXPECT_EQ(renderer->ColorFor(), Color(0.5f, 0.5f, 1.0f));
  // Tinting multiplies channel by channel: (0.5, 0.5, 1) times (1, 0, 0) gives (0.5, 0, 0).
  EXPECT_EQ(renderer->ColorFor(&part), Color(0.5f, 0.0f, 0.0f));  // parts are tinted
  EXPECT_FALSE(renderer->HasPropertyBlock());

  engine::MaterialPropertyBlock block;
  // A colour that was never set reads as Clear and raises no error, so HasColor is the way to tell
  // the two apart.
  EXPECT_EQ(block.GetColor(colorId), Color::Clear());
  block.SetColor(colorId, Color::White());
  renderer->SetPropertyBlock(block);
  block.SetColor(colorId, Color::Black());  // the renderer kept its own copy
  EXPECT_EQ(renderer->ColorFor(), Color::White());
  // The override replaces the product and is not multiplied in: white times the red part would
  // have stayed red.
  EXPECT_EQ(renderer->ColorFor(&part), Color::White());
  EXPECT_EQ(renderer->material.baseColor, Color(0.5f, 0.5f, 1.0f));  // the material is untouched

  engine::MaterialPropertyBlock read;
  renderer->GetPropertyBlock(read);
  EXPECT_TRUE(read.HasColor(colorId));
  EXPECT_EQ(read.GetColor("_Color"), Color::White());
  // Setting an emptied block takes the override away, and the material's own colour shows again.
  read.Clear();
  renderer->SetPropertyBlock(read);
  EXPECT_EQ(renderer->ColorFor(), Color(0.5f, 0.5f, 1.0f));
}

// Gives each test a fresh world with one effect at (1, 2, 3) that throws 12 particles at speed 4
// for half a second. go and fx are plain pointers obtained from the world; the fixture does not
// delete them.
class ParticleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    go = world.CreateGameObject("Splash");
    go->transform()->SetPosition({1, 2, 3});
    fx = go->AddComponent<engine::ParticleEffect>();
    fx->burst.count = 12;
    fx->burst.lifetime = 0.5f;
    fx->burst.speed = 4.0f;
  }
  engine::World world;
  engine::GameObject* go = nullptr;
  engine::ParticleEffect* fx = nullptr;
};

TEST_F(ParticleTest, OneShotBurstLivesItsLifetimeThenStops) {
  EXPECT_FALSE(fx->isPlaying());
  fx->Play();
  EXPECT_TRUE(fx->isPlaying());
  ASSERT_EQ(fx->particleCount(), 12);
  for (const engine::Particle& p : fx->particles()) {
    // No step has run yet, so the particles are still at the object's position and only their
    // velocities differ from rest.
    EXPECT_EQ(p.position, glm::vec3(1, 2, 3));
    EXPECT_NEAR(glm::length(p.velocity), 4.0f, 1e-4f);
  }
  fx->Play();  // already playing: no second burst
  EXPECT_EQ(fx->particleCount(), 12);
  // 29 steps of 1/60 s make about 0.483 s, just short of the 0.5 s lifetime; the thirtieth step
  // reaches it.
  for (int i = 0; i < 29; ++i) world.Step(1.0 / 60.0);
  EXPECT_EQ(fx->particleCount(), 12);
  EXPECT_TRUE(fx->isPlaying());
  world.Step(1.0 / 60.0);  // 0.5 s
  EXPECT_EQ(fx->particleCount(), 0);
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_FALSE(fx->IsAlive());
}

TEST_F(ParticleTest, GravityPullsDownAndTheSeedDecidesTheDirections) {
  // With no starting speed, gravity is the only source of velocity.
  fx->burst.speed = 0.0f;
  fx->burst.gravity = 10.0f;
  fx->Play();
  for (int i = 0; i < 10; ++i) fx->Simulate(0.01f);
  // Ten steps of 0.01 s at 10 units per second squared add up to -1 on y.
  EXPECT_NEAR(fx->particles()[0].velocity.y, -1.0f, 1e-5f);
  EXPECT_LT(fx->particles()[0].position.y, 2.0f);

  // Builds its own world on each call and seeds it before Play, since the directions are drawn
  // when the burst is emitted. Two calls with one seed must therefore agree exactly.
  auto directions = [](uint64_t seed) {
    engine::World w;
    w.random().Seed(seed);
    auto* e = w.CreateGameObject("E")->AddComponent<engine::ParticleEffect>();
    e->burst.count = 5;
    e->Play();
    std::vector<glm::vec3> v;
    for (const engine::Particle& p : e->particles()) v.push_back(p.velocity);
    return v;
  };
  EXPECT_EQ(directions(7), directions(7));
  EXPECT_NE(directions(7), directions(8));
}

TEST_F(ParticleTest, LoopEmitsEveryDurationUpToTheCapAndStopEndsIt) {
  fx->loop = true;
  fx->duration = 0.25f;
  // Longer than the whole test, so no particle expires and the counts below reflect emission
  // alone.
  fx->burst.lifetime = 10.0f;
  fx->maxParticles = 30;
  fx->Play();
  for (int i = 0; i < 15; ++i) world.Step(1.0 / 60.0);
  EXPECT_EQ(fx->particleCount(), 24);  // the burst at 0 and at 0.25 s
  // A third burst falls due at 0.5 s. It would bring the count to 36, so only 6 of its 12
  // particles fit under the cap of 30.
  for (int i = 0; i < 15; ++i) world.Step(1.0 / 60.0);
  EXPECT_EQ(fx->particleCount(), 30);  // capped
  fx->Stop();
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_TRUE(fx->IsAlive());  // stopped emitting; the particles live on
  EXPECT_EQ(fx->particleCount(), 30);
  fx->Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(fx->particleCount(), 0);

  fx->Play();
  go->SetActive(false);  // deactivation clears
  EXPECT_EQ(fx->particleCount(), 0);
  EXPECT_FALSE(fx->isPlaying());
}

TEST(Trail, RecordsMovementAndForgetsOldPoints) {
  engine::World world;
  auto* go = world.CreateGameObject("Boat");
  auto* trail = go->AddComponent<engine::TrailRenderer>();
  // The limit falls between two multiples of the 0.1 s step used below, so rounding cannot decide
  // whether a point survives.
  trail->time = 0.45f;
  trail->minVertexDistance = 0.5f;
  world.Step(1.0 / 60.0);
  ASSERT_EQ(trail->positionCount(), 1);
  go->transform()->SetPosition({0.2f, 0, 0});  // too close to the last point
  world.Step(1.0 / 60.0);
  EXPECT_EQ(trail->positionCount(), 1);
  // Each step moves one unit, more than the minimum distance, so each records a point. After the
  // tenth, the point at x = 6 is 0.4 s old and stays, while the one at x = 5 is 0.5 s old and has
  // gone.
  for (int i = 1; i <= 10; ++i) {
    go->transform()->SetPosition({static_cast<float>(i), 0, 0});
    world.Step(0.1);
  }
  // Points live 0.45 s: the one just recorded and the four before it.
  ASSERT_EQ(trail->positionCount(), 5);
  EXPECT_EQ(trail->points().back().position, glm::vec3(10, 0, 0));
  EXPECT_EQ(trail->points().front().position, glm::vec3(6, 0, 0));
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
  // The trail is empty at this point, and the first step of this test showed that an emitting
  // trail then records a point at once. Staying at zero is thus the work of this flag.
  trail->emitting = false;
  world.Step(0.1);
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST(GraphicsTypes, ComponentsReadTheirAuthoredFields) {
  engine::RegisterGraphicsTypes();
  engine::World world;
  auto* go = world.CreateGameObject("Crate");
  // Reads fields in place on a component that already exists. EXPECT_NE does not leave the lambda,
  // so info is tested again before it is used.
  auto read = [](engine::Component* c, const char* json) {
    const engine::TypeInfo* info = engine::TypeRegistry::Of(c);
    EXPECT_NE(info, nullptr);
    engine::JsonReader reader("prefabs/Crate.json");
    EXPECT_TRUE(info && info->ReadFields(c, nlohmann::json::parse(json), reader)) << reader.error();
  };
  auto* filter = go->AddComponent<engine::MeshFilter>();
  read(filter, R"({"primitive": "cone"})");
  EXPECT_EQ(filter->sharedMesh(), engine::Mesh::GetPrimitive(engine::PrimitiveType::Cone));
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  read(renderer, R"({"material": {"baseColor": "#FF0000"}, "castShadows": false})");
  EXPECT_EQ(renderer->ColorFor(), Color::Red());
  EXPECT_FALSE(renderer->castShadows);
  auto* fx = go->AddComponent<engine::ParticleEffect>();
  read(fx, R"({"burst": {"count": 7, "gravity": 0}, "loop": true})");
  EXPECT_EQ(fx->burst.count, 7);
  EXPECT_TRUE(fx->loop);
  EXPECT_STREQ(fx->TypeName(), "ParticleEffect");

  // A new reader, so that the error text can only come from this failed read.
  engine::JsonReader reader("prefabs/Crate.json");
  EXPECT_FALSE(engine::TypeRegistry::Of(filter)->ReadFields(
      filter, nlohmann::json::parse(R"({"primitive": "box"})"), reader));
  EXPECT_NE(reader.error().find("prefabs/Crate.json at /primitive"), std::string::npos) << reader.error();
}

}  // namespace
