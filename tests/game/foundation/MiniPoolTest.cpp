/*
 * Checks how a MiniPool hands out copies of a template object, takes them back and reuses them.
 * The fixture builds a world holding an inactive template, a container and a pool wired to both.
 * Tests then follow copies through Spawn and DeSpawn, watching their active flag, parent, position
 * and scale. A copy's active flag is what marks it as in use: an inactive one is free for the next
 * Spawn, whoever deactivated it.
 */
#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/GameTypes.h"
#include "game/foundation/BasePoolElement.h"
#include "game/foundation/MiniPool.h"

namespace game {
namespace {

// A pooled object that counts its Init calls.
class CountingElement : public BasePoolElement {
 public:
  ENGINE_COMPONENT(CountingElement, BasePoolElement)
  int inits = 0;
  // The base call comes first and is kept because the tests expect miniPool() to name the pool
  // after Init. The counter shows that a reused copy is not initialised again.
  void Init(MiniPool* pool) override {
    BasePoolElement::Init(pool);
    ++inits;
  }
};

class MiniPoolTest : public ::testing::Test {
 protected:
  // Types are registered and the world made current before objects are built. The template is
  // switched off once it is set up, so a copy handed out as active must have been activated by
  // Spawn.
  MiniPoolTest() {
    RegisterGameTypes();
    engine::TypeRegistry::Register<CountingElement>();
    engine::World::SetCurrent(&world);
    templateObject = world.CreateGameObject("Skull");
    templateObject->AddComponent<CountingElement>();
    templateObject->transform()->SetLocalScale(glm::vec3(2.0f));
    templateObject->SetActive(false);
    containerObject = world.CreateGameObject("Skulls");
    pool = world.CreateGameObject("SkullPool")->AddComponent<MiniPool>();
    pool->originTemplate = templateObject->transform();
    pool->container = containerObject->transform();
  }

  engine::World world;
  engine::GameObject* templateObject = nullptr;
  engine::GameObject* containerObject = nullptr;
  MiniPool* pool = nullptr;
};

TEST_F(MiniPoolTest, GrowsOnlyWhenEveryCopyIsInUseAndReusesFreedOnes) {
  engine::Transform* first = pool->Spawn(glm::vec3(1, 2, 3));
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_EQ(first->parent(), containerObject->transform());
  EXPECT_EQ(first->localPosition(), glm::vec3(1, 2, 3));
  auto* element = first->gameObject()->GetComponent<CountingElement>();
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->inits, 1);
  EXPECT_EQ(element->miniPool(), pool);
  EXPECT_TRUE(pool->Contains(first));

  engine::Transform* second = pool->Spawn(glm::vec3(0));
  EXPECT_NE(second, first);
  EXPECT_EQ(pool->cloneList.size(), 2u);

  pool->DeSpawn(first);
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_EQ(first->parent(), containerObject->transform());
  EXPECT_EQ(first->localPosition(), MiniPool::kParkedPosition);

  // Two copies exist and first is the inactive one, so it is returned with its new position and
  // cloneList stays at 2.
  EXPECT_EQ(pool->Spawn(glm::vec3(4, 0, 0)), first) << "the freed copy comes back first";
  EXPECT_EQ(pool->cloneList.size(), 2u);
  EXPECT_EQ(element->inits, 1) << "initialised once";
  EXPECT_FALSE(pool->Contains(templateObject->transform()));
  EXPECT_FALSE(templateObject->activeSelf()) << "the template itself is never handed out";
}

TEST_F(MiniPoolTest, SpawnUnderAParentTakesTheTemplatesScale) {
  engine::GameObject* hand = world.CreateGameObject("Hand");
  // The spawn position is local to the parent: (0, 1, 0) under a hand at (10, 0, 0) ends up at
  // (10, 1, 0) in the world.
  hand->transform()->SetPosition(glm::vec3(10, 0, 0));
  engine::Transform* copy = pool->Spawn(glm::vec3(0, 1, 0), hand->transform());
  EXPECT_EQ(copy->parent(), hand->transform());
  EXPECT_EQ(copy->localPosition(), glm::vec3(0, 1, 0));
  EXPECT_EQ(copy->position(), glm::vec3(10, 1, 0));

  // The next Spawn must undo this: the same copy comes back at the template's 2.0, not at 0.1.
  copy->SetLocalScale(glm::vec3(0.1f));  // shrunk while in use
  pool->DeSpawn(copy);
  EXPECT_EQ(copy->parent(), containerObject->transform());
  copy = pool->Spawn(glm::vec3(0), hand->transform());
  EXPECT_EQ(copy->localScale(), glm::vec3(2.0f));
}

TEST_F(MiniPoolTest, ElementsReturnThemselvesAndStayParked) {
  engine::Transform* copy = pool->Spawn(glm::vec3(0));
  auto* element = copy->gameObject()->GetComponent<CountingElement>();
  element->Despawn();
  // Despawning a parked copy again changes nothing: it stays inactive, at the parked position, and
  // cloneList keeps its single entry.
  element->Despawn();
  EXPECT_FALSE(copy->gameObject()->activeSelf());
  EXPECT_EQ(copy->localPosition(), MiniPool::kParkedPosition);
  EXPECT_EQ(pool->cloneList.size(), 1u);
  world.Step(1.0 / 60);
  EXPECT_FALSE(copy->IsDestroyed()) << "pooled objects are never destroyed";

  // Any copy its owner deactivates is free again.
  engine::Transform* again = pool->Spawn(glm::vec3(0));
  again->gameObject()->SetActive(false);
  EXPECT_EQ(pool->Spawn(glm::vec3(0)), again);

  // An element no pool made destroys itself.
  engine::GameObject* loose = world.CreateGameObject("Loose");
  loose->AddComponent<CountingElement>()->Despawn();
  EXPECT_TRUE(loose->IsDestroyed());
}

TEST_F(MiniPoolTest, CopiesPlacedInTheSceneAreInitialisedWhenThePoolWakes) {
  engine::GameObject* placed = world.CreateGameObject("Placed", containerObject->transform());
  auto* element = placed->AddComponent<CountingElement>();
  placed->SetActive(false);
  engine::GameObject* poolObject = world.CreateGameObject("ScenePool");
  // The pool object is switched off before the component is added, which holds Awake back until
  // the template, container and clone list are filled in. Awake then initialises the copies
  // already listed.
  poolObject->SetActive(false);
  auto* scenePool = poolObject->AddComponent<MiniPool>();
  scenePool->originTemplate = templateObject->transform();
  scenePool->container = containerObject->transform();
  scenePool->cloneList.emplace_back(placed->transform());
  EXPECT_EQ(element->inits, 0);
  poolObject->SetActive(true);  // Awake
  EXPECT_EQ(element->inits, 1);
  EXPECT_EQ(element->miniPool(), scenePool);
  // The placed copy is inactive and therefore free, so it is handed out before a new one is
  // cloned.
  EXPECT_EQ(scenePool->Spawn(glm::vec3(0)), placed->transform());
}

TEST_F(MiniPoolTest, MissingTemplateIsReportedNotFatal) {
  // Without a template Spawn logs an error and returns null, so callers have to be ready for a
  // null result. Passing null to DeSpawn is tolerated too, with a warning.
  pool->originTemplate = nullptr;
  engine::LogCapture log;
  EXPECT_EQ(pool->Spawn(glm::vec3(0)), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Pool has no template to copy"));
  pool->DeSpawn(nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Pool asked to take back a missing object"));
}

}  // namespace
}  // namespace game
