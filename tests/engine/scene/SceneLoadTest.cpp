/*
 * Loads scenes synchronously through SceneManager and checks what ends up in the World, or that
 * nothing does. The tests share one shape: a fresh World with a SceneManager on it, a load by name
 * from the test data folder or from JSON text, then checks on the returned SceneLoadResult, the
 * log and the live objects. The globals gJournal and gFragileThrows record and steer component
 * behaviour, so a test that sets one puts it back. Object counts are compared after a World::Step,
 * because destroyed objects leave at the end of a frame.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/DataTestTypes.h"
#include "engine/data/Instantiate.h"
#include "engine/scene/SceneManager.h"

using namespace engine;
using namespace datatest;

namespace {

const std::string kRoot = SALVAGE_TEST_DATA_DIR;

// Compares the whole argument with each object's own name, so a slash in it is not read as a
// hierarchy path; children such as Camera are reached by their bare name. Inactive objects are
// visited too, which the checks on Zombie (2) need. The result is null when no name matches.
GameObject* Named(World& world, std::string_view path) {
  GameObject* found = nullptr;
  world.VisitSceneObjects(true, [&](GameObject* go) {
    if (go->name() != path) return false;
    found = go;
    return true;
  });
  return found;
}

TEST(SceneLoad, BuildsTheFileWithReferencesPrefabsAndOverrides) {
  UseTestData();
  World world;
  SceneManager scenes(world);
  std::vector<std::string> journal;
  // Recording covers the load alone. The pointer is cleared straight after it, so later calls add
  // nothing to the list and the global does not outlive the local vector it points to.
  gJournal = &journal;
  SceneLoadResult result = scenes.LoadScene("Level");
  gJournal = nullptr;
  ASSERT_TRUE(result) << result.error;
  const SceneInfo* scene = world.GetScene(result.sceneHandle);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->name, "Level");
  EXPECT_EQ(scene->path, "scenes/Level.json");
  EXPECT_TRUE(scene->isLoaded);
  EXPECT_EQ(world.activeScene(), result.sceneHandle);
  ASSERT_EQ(scene->roots.size(), 5u);

  GameObject* player = Named(world, "Player");
  GameObject* camera = Named(world, "Camera");
  ASSERT_NE(player, nullptr);
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(player->tag(), "Player");
  EXPECT_EQ(player->transform()->localPosition(), glm::vec3(1, 0, 2));
  EXPECT_NEAR(player->transform()->localEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(camera->transform()->parent(), player->transform());
  auto* playerMover = player->GetComponent<Mover>();
  EXPECT_EQ(playerMover->speed, 4.0f);
  EXPECT_EQ(playerMover->_target.Get(), camera);

  // An object id read by a Ref<Mover> gives the object's Mover; a component id read by a
  // Ref<GameObject> gives the component's object.
  auto* sidekick = Named(world, "Sidekick")->GetComponent<FastMover>();
  EXPECT_EQ(sidekick->_buddy.Get(), playerMover);
  EXPECT_EQ(sidekick->_target.Get(), player);
  EXPECT_EQ(sidekick->boost, 3.0f);

  // A prefab instance: the prefab's values, its own internal references, the overrides.
  GameObject* z1 = Named(world, "Zombie (1)");
  ASSERT_NE(z1, nullptr);
  EXPECT_EQ(z1->tag(), "Enemy");
  EXPECT_EQ(z1->transform()->localPosition(), glm::vec3(5, 0, 5));
  EXPECT_EQ(z1->transform()->localScale(), glm::vec3(1.5f));
  auto* brain = z1->GetComponent<Mover>();
  EXPECT_EQ(brain->speed, 9.0f);
  GameObject* head = z1->transform()->Find("Head")->gameObject();
  auto* hand = z1->transform()->Find("Hand")->gameObject()->GetComponent<FastMover>();
  // References inside a prefab point at the objects of the same instance. Zombie (2) is checked
  // for the same with its own Head, which would fail if both instances shared the first one's
  // targets.
  EXPECT_EQ(brain->_target.Get(), head);
  // hand is a FastMover held by a Mover reference, so a derived component type is accepted where
  // the base is asked for.
  EXPECT_EQ(brain->_buddy.Get(), hand);
  EXPECT_EQ(hand->_target.Get(), player);  // overridden with a scene id
  EXPECT_EQ(hand->boost, 4.0f);            // kept from the prefab
  GameObject* hat = z1->transform()->Find("Hat")->gameObject();
  EXPECT_NE(hat->GetComponent<Marker>(), nullptr);
  GameObject* z2 = Named(world, "Zombie (2)");
  EXPECT_FALSE(z2->activeSelf());
  // An object that loads switched off gets no Awake, yet its references are resolved like those of
  // active ones.
  EXPECT_EQ(z2->GetComponent<Mover>()->awakeCount, 0);
  EXPECT_EQ(z2->GetComponent<Mover>()->_target.Get(), z2->transform()->Find("Head")->gameObject());

  auto* board = Named(world, "Scoreboard")->GetComponent<AllFields>();
  EXPECT_EQ(Named(world, "Scoreboard")->layer(), 5);
  EXPECT_EQ(board->_object.Get(), z1);
  EXPECT_EQ(board->_mover.Get(), hand);
  EXPECT_EQ(board->_transform.Get(), camera->transform());
  ASSERT_EQ(board->_objects.size(), 3u);
  EXPECT_EQ(board->_objects[0].Get(), player);
  // A null entry keeps its place in the list, so the size stays 3 and the entry after it is still
  // at index 2.
  EXPECT_EQ(board->_objects[1].Get(), nullptr);
  EXPECT_EQ(board->_objects[2].Get(), z1);
  EXPECT_EQ(board->reward._where.Get(), camera);
  EXPECT_EQ(board->table->title, "Daily");
  EXPECT_EQ(board->tint, Color(0.2f, 0.4f, 0.6f, 1.0f));

  // Awake and OnEnable ran once for every active object, in file order, with everything set.
  EXPECT_EQ(journal, (std::vector<std::string>{"Player.Awake", "Player.OnEnable", "Sidekick.Awake",
                                               "Sidekick.OnEnable", "Zombie (1).Awake", "Zombie (1).OnEnable",
                                               "Hand.Awake", "Hand.OnEnable"}));
  // The AtAwake fields hold what a component saw during its own Awake. Player comes first in the
  // journal, yet its target Camera is already set and active by then, so linking cannot be done
  // object by object in between the Awake calls.
  EXPECT_EQ(sidekick->buddyAtAwake, playerMover);
  EXPECT_EQ(playerMover->targetAtAwake, camera);
  EXPECT_TRUE(playerMover->targetActiveAtAwake);
  EXPECT_EQ(brain->speedAtAwake, 9.0f);
  EXPECT_EQ(hand->targetAtAwake, player);
}

// Runs a table of broken scene texts through LoadSceneFromJson. Each must give its exact message,
// in the result and in the log, and leave the world with the same object count and active scene as
// before.
TEST(SceneLoad, MalformedFilesFailWholeAndLeaveNothing) {
  UseTestData();
  struct Case {
    const char* json;
    std::string error;
  };
  const std::string file = "Bad (JSON text)";
  const std::string at = "Bad data file " + file + " at ";
  // Syntax errors are placed by line and column, the others by the path of the entry, with indexes
  // from 0. In the first case the third line is four spaces and {"name": "A",}; the comma is its
  // 17th character and the brace after it the 18th, hence column 18. An error inside a prefab or
  // table is wrapped: the path in the scene comes first, then the bad file with its own path.
  // Where a good object A stands ahead of the bad entry, the load must also take A away again.
  const Case cases[] = {
      {"{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}",
       at + "line 3, column 18: syntax error while parsing object key - unexpected '}'; expected string "
            "literal"},
      {"", at + "line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', "
                "'{', or a literal"},
      {R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Mover", "fields": {"speed": "fast"}}]}]})",
       at + "/objects/1/components/0/fields/speed: expected a number, found a string"},
      {R"({"objects": [{"components": [{"type": "Flyer"}]}]})",
       at + "/objects/0/components/0/type: unknown component type \"Flyer\""},
      {R"({"objects": [{"components": [{"type": "Mover", "fields": {"sped": 2}}]}]})",
       at + "/objects/0/components/0/fields/sped: unknown field \"sped\" of Mover (its fields: speed, "
            "_target, _buddy)"},
      {R"({"objects": [{"name": "A"}, {"components": [{"type": "Mover", "fields": {"_target": {"ref": 42}}}]}]})",
       at + "/objects/1/components/0/fields/_target/ref: no object or component in this file has the id 42"},
      {R"({"objects": [{"id": 1}, {"components": [{"type": "Mover", "fields": {"_buddy": {"ref": 1}}}]}]})",
       at + "/objects/1/components/0/fields/_buddy/ref: the object with id 1 has no Mover"},
      {R"({"objects": [{"components": [{"type": "Marker", "id": 2}, {"type": "Mover", "fields": {"_buddy": {"ref": 2}}}]}]})",
       at + "/objects/0/components/1/fields/_buddy/ref: the component with id 2 is a Marker, not a Mover"},
      {R"({"objects": [{"components": [{"type": "AllFields", "fields": {"table": "tables/Nope.json"}}]}]})",
       at +
           "/objects/0/components/0/fields/table: cannot load asset \"tables/Nope.json\": Data file not "
           "found: " +
           kRoot + "/tables/Nope.json"},
      {R"({"objects": [{"components": [{"type": "AllFields", "fields": {"table": "tables/BadCost.json"}}]}]})",
       at +
           "/objects/0/components/0/fields/table: cannot load asset \"tables/BadCost.json\": Bad data file " +
           kRoot + "/tables/BadCost.json at /costs/1/price: expected an integer, found a string"},
      {R"({"objects": [{"prefab": "prefabs/Nope.json"}]})",
       at + "/objects/0/prefab: cannot load prefab \"prefabs/Nope.json\": Data file not found: " + kRoot +
           "/prefabs/Nope.json"},
      {R"({"objects": [{"prefab": "prefabs/BadZombie.json"}]})",
       at + "/objects/0/prefab: cannot load prefab \"prefabs/BadZombie.json\": Bad data file " + kRoot +
           "/prefabs/BadZombie.json at /components/0/fields/speed: expected a number, found a string"},
      {R"({"objects": [{"prefab": "prefabs/Ouroboros.json"}]})",
       at + "/objects/0/prefab: cannot load prefab \"prefabs/Ouroboros.json\": Bad data file " + kRoot +
           "/prefabs/Ouroboros.json at /children/0/prefab: cannot load prefab \"prefabs/Ouroboros.json\": "
           "Data files "
           "refer to each other in a loop: prefabs/Ouroboros.json -> prefabs/Ouroboros.json"},
      {R"({"objects": [{"prefab": "prefabs/Zombie.json", "components": [{"type": "FastMover"}]}]})",
       at + "/objects/0/components/0: the prefab's object \"Zombie\" has no FastMover"},
      {R"({"objects": [{"prefab": "prefabs/Zombie.json", "components": [{"type": "Mover", "path": "Tail"}]}]})",
       at + "/objects/0/components/0/path: the prefab has no object at \"Tail\""},
      {R"({"objects": [{"id": 1}, {"children": [{"id": 1}]}]})",
       at + "/objects/1/children/0/id: the id 1 is used twice (first at /objects/0/id)"},
      {R"({"objects": [{"layer": 40}]})", at + "/objects/0/layer: expected a layer from 0 to 31, found 40"},
      {R"({"objects": [{"compnents": []}]})", at + "/objects/0/compnents: unknown key \"compnents\" of an "
                                                   "object entry (expected name, id, tag, layer, "
                                                   "active, transform, components, children)"},
      {R"({"objects": [{"transform": {"position": [1, 2]}}]})",
       at + "/objects/0/transform/position: expected an array of 3 numbers, found an array"},
      {R"({"objects": [{"transform": {"rotate": [0, 1, 0]}}]})",
       at + "/objects/0/transform/rotate: unknown key \"rotate\" of a transform (expected position, "
            "rotation, scale)"},
      {R"({"objects": [{"components": [{"type": "Transform"}]}]})",
       at + "/objects/0/components/0/type: the Transform is given by the object's \"transform\" entry, not "
            "as a component"},
      {R"({"objects": [{"components": [{"type": "Reward"}]}]})",
       at + "/objects/0/components/0/type: \"Reward\" is not a component type"},
      {R"({"objects": [{"name": "A"}, {"components": [{"type": "Marker", "enabled": false}]}]})",
       at + "/objects/1/components/0/enabled: only behaviours can be switched off; Marker is no Behaviour"},
      {R"({"objects": [{"components": [{"fields": {}}]}]})",
       at + "/objects/0/components/0: missing \"type\" (the component type name)"},
      {R"({"objects": {}})", at + "/objects: expected an array of object entries, found an object"},
      {R"({"objects": [], "lights": []})",
       at + "/lights: unknown key \"lights\" (a scene file has \"objects\")"},
      {R"([])", at + "the top level: expected a scene {\"objects\": [...]}, found an array"},
      {R"({"objects": [3]})",
       at + "/objects/0: expected an object entry {\"name\": ..., \"components\": [...]}, found a number"},
  };
  World world;
  SceneManager scenes(world);
  // Keeper and its scene stand for what was there before. Both must survive each failed load, so a
  // load that fails must not clear out the current scene.
  GameObject* keeper = world.CreateGameObject("Keeper");
  const int untitled = world.activeScene();
  world.Step(1.0 / 60.0);
  const size_t objects = world.ObjectCount();
  for (const Case& c : cases) {
    LogCapture log;
    SceneLoadResult result = scenes.LoadSceneFromJson("Bad", c.json);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, c.error) << c.json;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.json;
    // Objects made by the failed load are destroyed at the end of a frame; without this step they
    // could still be in the count.
    world.Step(1.0 / 60.0);
    EXPECT_EQ(world.ObjectCount(), objects) << c.json;
    EXPECT_EQ(world.FindScene("Bad"), nullptr) << c.json;
    EXPECT_EQ(world.activeScene(), untitled) << c.json;
    EXPECT_EQ(world.FindObjectsOfType<Mover>(true).size(), 0u) << c.json;
  }
  EXPECT_FALSE(keeper->IsDestroyed());

  LogCapture log;
  SceneLoadResult missing = scenes.LoadScene("Nowhere");
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.error, "Scene not found: Nowhere (no file " + kRoot + "/scenes/Nowhere.json)");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene not found: Nowhere"));
  // This name climbs out of the scenes folder. It is refused as a name, with a message of its own,
  // and not reported as a missing scene.
  EXPECT_FALSE(scenes.LoadScene("../tables/Rewards"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene name is not usable: ../tables/Rewards"));
}

TEST(SceneLoad, ExceptionsFromGameCodeFailTheLoadOrTheCloneAndLeaveNothing) {
  UseTestData();
  World world;
  SceneManager scenes(world);
  GameObject* original = world.CreateGameObject("Original");
  // The component is added while gFragileThrows is still off, so the original can be built. It
  // sits on a child, so the clone below fails inside the hierarchy and not at the root object
  // itself.
  world.CreateGameObject("Child", original->transform())->AddComponent<Fragile>();
  world.Step(1.0 / 60.0);
  const size_t objects = world.ObjectCount();
  gFragileThrows = true;
  LogCapture log;
  SceneLoadResult result = scenes.LoadSceneFromJson(
      "Fragile", R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Fragile"}]}]})",
      LoadSceneMode::Additive);
  // Object A, entry 0, is fine; the path names entry 1, the one being built when the exception
  // came.
  EXPECT_EQ(result.error,
            "Bad data file Fragile (JSON text) at /objects/1: loading stopped by an exception: fragile");
  EXPECT_EQ(Instantiate(original), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Instantiate stopped by an exception: Original: fragile"));
  // The flag is global, so it is switched off before anything else can build a Fragile, here or in
  // a later test.
  gFragileThrows = false;
  // Neither stopped operation may leave a batch open in the world, since an exception skips the
  // normal way out.
  EXPECT_FALSE(world.InBatch());
  world.Step(1.0 / 60.0);
  EXPECT_EQ(world.ObjectCount(), objects);
  EXPECT_EQ(world.FindScene("Fragile"), nullptr);
}

TEST(SceneLoad, SingleReplacesScenesAdditiveJoinsThem) {
  UseTestData();
  World world;
  SceneManager scenes(world);
  GameObject* kept = world.CreateGameObject("Kept");
  DontDestroyOnLoad(kept);
  GameObject* loose = world.CreateGameObject("Loose");
  ASSERT_TRUE(scenes.LoadScene("Other"));
  EXPECT_TRUE(loose->IsDestroyed());  // the Untitled scene went with the single load
  ASSERT_TRUE(scenes.LoadScene("Small", LoadSceneMode::Additive));
  // Other from the single load, and Small beside it. Kept lives on without its holder being
  // counted as a loaded scene.
  EXPECT_EQ(world.LoadedSceneHandles().size(), 2u);
  EXPECT_EQ(scenes.GetActiveScene()->name, "Small");
  EXPECT_NE(world.Find("OtherThing"), nullptr);
  EXPECT_TRUE(scenes.SetActiveScene("Other"));
  EXPECT_EQ(scenes.GetActiveScene()->name, "Other");
  EXPECT_TRUE(scenes.UnloadScene("Small"));
  // The first call already removed the scene, so the name is no longer found and the result is
  // false.
  EXPECT_FALSE(scenes.UnloadScene("Small"));
  EXPECT_EQ(world.Find("A"), nullptr);
  ASSERT_TRUE(scenes.LoadScene("Small"));
  world.Step(1.0 / 60.0);
  EXPECT_EQ(world.LoadedSceneHandles().size(), 1u);
  EXPECT_EQ(world.Find("OtherThing"), nullptr);
  EXPECT_NE(world.Find("A"), nullptr);
  EXPECT_FALSE(kept->IsDestroyed());
  // Constructing a SceneManager on a world also makes it available there as a service, which lets
  // code that has just the World reach it.
  EXPECT_EQ(world.Service<SceneManager>(), &scenes);
}

}  // namespace
