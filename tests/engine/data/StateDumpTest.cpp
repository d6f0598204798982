/*
 * Turns scenes and objects into JSON and checks what the text says. One test loads a scene, dumps
 * it, loads that dump as a second scene and compares the two dumps; the other builds a small tree
 * by hand and compares one child's dump with a literal. UseTestData comes first in both, before a
 * scene or component exists.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/DataTestTypes.h"
#include "engine/data/Instantiate.h"
#include "engine/data/StateDump.h"
#include "engine/scene/SceneManager.h"

using namespace engine;
using namespace datatest;
using nlohmann::json;

namespace {

// Added to an object below to show that a dump can pass over a component: the expected JSON has no
// entry for it.
class NotDumped : public Component {};

TEST(StateDump, ADumpLoadsBackToTheSameDump) {
  UseTestData();
  World world;
  SceneManager scenes(world);
  SceneLoadResult level = scenes.LoadScene("Level");
  ASSERT_TRUE(level) << level.error;
  json first = DumpScene(*world.GetScene(level.sceneHandle));
  ASSERT_EQ(first["objects"].size(), 5u);

  SceneLoadResult again = scenes.LoadSceneFromJson("Again", first.dump(2), LoadSceneMode::Additive);
  ASSERT_TRUE(again) << again.error;
  json second = DumpScene(*world.GetScene(again.sceneHandle));
  EXPECT_EQ(second.dump(2), first.dump(2));

  // What a dump says: defaults left out, exact transforms, every field, ids only where referenced.
  const json& player = first["objects"][0];
  EXPECT_EQ(player["name"], "Player");
  EXPECT_EQ(player["tag"], "Player");
  EXPECT_FALSE(player.contains("layer"));
  EXPECT_FALSE(player.contains("active"));
  EXPECT_EQ(player["transform"]["position"], json::parse("[1, 0, 2]"));
  EXPECT_EQ(player["transform"]["rotation"].size(), 4u);
  const json& mover = player["components"][0];
  EXPECT_EQ(mover["type"], "Mover");
  EXPECT_EQ(mover["fields"]["speed"], 4);
  EXPECT_EQ(mover["fields"]["_buddy"], nullptr);
  const json& camera = player["children"][0];
  // The reference is compared with the id found on the child itself, so the test does not depend
  // on how ids are handed out.
  EXPECT_EQ(mover["fields"]["_target"], json({{"ref", camera["id"]}}));
  EXPECT_FALSE(first["objects"][1].contains("id"));  // nothing points at the Sidekick
  EXPECT_EQ(first["objects"][3]["active"], false);
  EXPECT_EQ(first["objects"][4]["components"][0]["fields"]["table"], "tables/Rewards.json");
}

TEST(StateDump, ReferencesOutsideTheDumpAreNamedNotNumbered) {
  UseTestData();
  World world;
  GameObject* root = world.CreateGameObject("Root");
  GameObject* child = world.CreateGameObject("Child", root->transform());
  auto* mover = child->AddComponent<Mover>();
  // One reference leaves the dumped subtree and one stays in it. Root is the parent of the dumped
  // child, so it appears by name, while the Mover's link to itself becomes the id 1 it carries.
  mover->_target = root;
  mover->_buddy = mover;
  mover->SetEnabled(false);
  child->AddComponent<NotDumped>();
  json dump = DumpObject(child);
  EXPECT_EQ(dump, json::parse(R"({
    "name": "Child",
    "transform": {"position": [0, 0, 0], "rotation": [0, 0, 0, 1], "scale": [1, 1, 1]},
    "components": [{"type": "Mover", "id": 1, "enabled": false,
                    "fields": {"speed": 1, "_target": {"outside": "Root"}, "_buddy": {"ref": 1}}}]
  })"));
  // The same state dumps to the same text (for determinism hashes).
  EXPECT_EQ(DumpWorld(world).dump(), DumpWorld(world).dump());
  // Dumping the whole world brings Root inside, so the field that read "outside" above now holds a
  // numbered reference.
  EXPECT_EQ(DumpWorld(world)["scenes"][0]["objects"][0]["children"][0]["components"][0]["fields"]["_target"],
            json({{"ref", 0}}));
  // A clone dumps like its original, but for the references it remapped.
  LogCapture log;  // it leaves out NotDumped, with a warning
  GameObject* copy = Instantiate(child);
  json copied = DumpObject(copy);
  EXPECT_EQ(copied, dump);
  EXPECT_EQ(DumpObject(nullptr), nullptr);
}

}  // namespace
