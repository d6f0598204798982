/*
 * Checks that the navigation components can be filled from JSON through their registered type
 * information. RegisterNavigationTypes must run first, since TypeRegistry::Of then supplies the
 * TypeInfo whose ReadFields writes into a live component. Failures come back as a false result
 * with a text in the JsonReader.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/data/JsonReader.h"
#include "engine/data/Reflection.h"
#include "engine/navigation/NavGround.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/NavigationTypes.h"

using namespace engine;

namespace {

// The components load from data under the game's field names.
TEST(NavigationTypes, ComponentsReadTheirAuthoredFields) {
  RegisterNavigationTypes();
  World world;
  GameObject* go = world.CreateGameObject("Island");

  NavGround* ground = go->AddComponent<NavGround>();
  const TypeInfo* groundType = TypeRegistry::Of(ground);
  ASSERT_NE(groundType, nullptr);
  EXPECT_EQ(groundType->name(), "NavGround");
  // Each read gets a reader of its own, so the error text printed on failure belongs to that read
  // alone.
  JsonReader r1("scenes/Test.json");
  // The ground's size is left out and the read still succeeds, so a scene need not list every
  // field.
  ASSERT_TRUE(groundType->ReadFields(ground, nlohmann::json::parse(R"({"shape": "Bridge", "start": [1, 0, 2],
      "end": [9, 1, 2], "width": 3, "points": [[0, 0], [1, 0], [0, 1]]})"),
                                     r1))
      << r1.error();
  EXPECT_EQ(ground->shape, NavGroundKind::Bridge);
  EXPECT_EQ(ground->end, glm::vec3(9, 1, 2));
  EXPECT_EQ(ground->width, 3.0f);
  EXPECT_EQ(ground->points.size(), 3u);

  NavObstacle* obstacle = go->AddComponent<NavObstacle>();
  JsonReader r2("scenes/Test.json");
  ASSERT_TRUE(TypeRegistry::Of(obstacle)->ReadFields(
      obstacle, nlohmann::json::parse(R"({"center": [0, 1, 0], "size": [4, 2, 6]})"), r2))
      << r2.error();
  EXPECT_EQ(obstacle->size, glm::vec3(4, 2, 6));

  NavMeshAgent* agent = go->AddComponent<NavMeshAgent>();
  JsonReader r3("scenes/Test.json");
  // Whole numbers such as 5 must be accepted for float fields. The zero and false values check
  // that such settings are stored and not treated as absent.
  ASSERT_TRUE(TypeRegistry::Of(agent)->ReadFields(agent,
                                                  nlohmann::json::parse(R"({"speed": 5, "acceleration": 12,
      "angularSpeed": 0, "stoppingDistance": 1.5, "updatePosition": false, "updateRotation": false})"),
                                                  r3))
      << r3.error();
  EXPECT_EQ(agent->speed, 5.0f);
  EXPECT_EQ(agent->acceleration, 12.0f);
  EXPECT_EQ(agent->angularSpeed, 0.0f);
  EXPECT_EQ(agent->stoppingDistance, 1.5f);
  EXPECT_FALSE(agent->updatePosition);
  EXPECT_FALSE(agent->updateRotation);

  // A shape name that does not exist is a data error, not a crash.
  JsonReader r4("scenes/Test.json");
  EXPECT_FALSE(groundType->ReadFields(ground, nlohmann::json::parse(R"({"shape": "Hexagon"})"), r4));
  // The message has to name the field at fault, so that whoever edits the scene can find it.
  EXPECT_NE(r4.error().find("shape"), std::string::npos) << r4.error();
}

}  // namespace
