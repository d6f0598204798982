/*
 * Checks that Instantiate makes a full copy of an object tree, sends references inside the tree to
 * the copies and leaves those pointing outside alone. Most tests start from the same Tree, which
 * mixes both kinds of reference across two objects, and then compare the copy with the original.
 * The rest cover when Awake runs, where the copy is placed, which inputs are refused, and prefabs,
 * whose loaded template is cloned without becoming part of the world.
 */
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/DataTestTypes.h"
#include "engine/data/Instantiate.h"

using namespace engine;
using namespace datatest;

namespace {

// Root (Mover -> Child, buddy outside) / Child (FastMover -> Root's Mover and Outside, AllFields)
struct Tree {
  // These pointers are borrowed from the World given to the constructor, so a Tree must not be
  // used after that World is gone.
  GameObject* outside;
  Mover* outsideMover;
  GameObject* root;
  GameObject* child;
  Mover* mover;
  FastMover* fast;
  AllFields* all;

  explicit Tree(World& world) {
    outside = world.CreateGameObject("Outside");
    outsideMover = outside->AddComponent<Mover>();
    root = world.CreateGameObject("Root");
    root->SetTag("Player");
    root->SetLayer(3);
    root->transform()->SetLocalPosition({1, 2, 3});
    child = world.CreateGameObject("Child", root->transform());
    child->transform()->SetLocalPosition({0, 1, 0});
    mover = root->AddComponent<Mover>();
    mover->speed = 7.0f;
    mover->_target = child;
    mover->_buddy = outsideMover;
    fast = child->AddComponent<FastMover>();
    fast->boost = 5.0f;
    fast->speed = 3.0f;
    // The child points up at the root's component while the root points down at the child.
    // Whichever is copied first refers to something not yet copied, so references can be remapped
    // correctly only once the copies of both exist.
    fast->_buddy = mover;
    fast->_target = outside;
    all = child->AddComponent<AllFields>();
    all->_transform = child->transform();
    // One element inside the cloned tree, one outside and one null, so that each outcome of
    // remapping shows up in a single list.
    all->_objects = {root, outside, nullptr};
    all->reward._where = child;
    all->rewards = {Reward{1, Currency::Gem, root}};
    all->label = "copied";
    all->numbers = {4, 5};
  }
};

// The index must name an existing child, because GetChild returns null past the end and the result
// is dereferenced here.
GameObject* ChildOf(GameObject* go, int index = 0) { return go->transform()->GetChild(index)->gameObject(); }

TEST(Instantiate, CopiesFieldsAndRemapsReferencesInsideTheSubtreeOnly) {
  UseTestData();
  World world;
  Tree t(world);
  std::vector<std::string> journal;
  // Set just around the clone, so that the journal holds no entries from building the originals.
  // It is reset before the first ASSERT, which can leave the test early and would otherwise leave
  // the pointer aimed at a dead vector.
  gJournal = &journal;
  // Cloning a component copies its whole GameObject with the children, and returns the component
  // of the copy that matches the one passed in.
  Mover* copyMover = Instantiate(t.mover);
  gJournal = nullptr;
  ASSERT_NE(copyMover, nullptr);
  GameObject* copy = copyMover->gameObject();
  ASSERT_NE(copy, t.root);
  ASSERT_EQ(copy->transform()->childCount(), 1);
  GameObject* copyChild = ChildOf(copy);
  EXPECT_EQ(copy->name(), "Root");
  EXPECT_EQ(copy->tag(), "Player");
  EXPECT_EQ(copy->layer(), 3);
  EXPECT_EQ(copy->transform()->localPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(copyChild->name(), "Child");
  EXPECT_EQ(copyChild->transform()->localPosition(), glm::vec3(0, 1, 0));

  // Inside the subtree: remapped to the copies. Outside: the same objects.
  EXPECT_EQ(copyMover->speed, 7.0f);
  EXPECT_EQ(copyMover->_target.Get(), copyChild);
  EXPECT_EQ(copyMover->_buddy.Get(), t.outsideMover);
  auto* copyFast = copyChild->GetComponent<FastMover>();
  ASSERT_NE(copyFast, nullptr);
  EXPECT_EQ(copyFast->boost, 5.0f);
  EXPECT_EQ(copyFast->speed, 3.0f);
  EXPECT_EQ(copyFast->_buddy.Get(), copyMover);
  EXPECT_EQ(copyFast->_target.Get(), t.outside);
  auto* copyAll = copyChild->GetComponent<AllFields>();
  ASSERT_NE(copyAll, nullptr);
  EXPECT_EQ(copyAll->_transform.Get(), copyChild->transform());
  ASSERT_EQ(copyAll->_objects.size(), 3u);
  EXPECT_EQ(copyAll->_objects[0].Get(), copy);
  EXPECT_EQ(copyAll->_objects[1].Get(), t.outside);
  EXPECT_EQ(copyAll->_objects[2].Get(), nullptr);
  // The reference sits inside a struct field, and the one checked below sits in a struct inside a
  // vector, so remapping has to go down through both.
  EXPECT_EQ(copyAll->reward._where.Get(), copyChild);
  ASSERT_EQ(copyAll->rewards.size(), 1u);
  EXPECT_EQ(copyAll->rewards[0]._where.Get(), copy);
  EXPECT_EQ(copyAll->rewards[0].currency, Currency::Gem);
  EXPECT_EQ(copyAll->label, "copied");
  EXPECT_EQ(copyAll->numbers, (std::vector<int>{4, 5}));

  // Awake ran once everything was set, and saw the remapped references.
  EXPECT_EQ(copyMover->awakeCount, 1);
  EXPECT_EQ(copyMover->speedAtAwake, 7.0f);
  // Comparing with copyChild, not t.child, proves that the remapping came before Awake.
  EXPECT_EQ(copyMover->targetAtAwake, copyChild);
  EXPECT_TRUE(copyMover->targetActiveAtAwake);
  EXPECT_EQ(copyFast->buddyAtAwake, copyMover);
  // The root gets both Awake and OnEnable before the child gets either. AllFields is on the child
  // too but writes nothing to the journal.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"Root.Awake", "Root.OnEnable", "Child.Awake", "Child.OnEnable"}));

  // The original is untouched.
  EXPECT_EQ(t.mover->_target.Get(), t.child);
  EXPECT_EQ(t.fast->_buddy.Get(), t.mover);
}

TEST(Instantiate, CopyOfAnInactiveOriginalSleepsUntilActivated) {
  UseTestData();
  World world;
  Tree t(world);
  // The object is inactive and its component disabled, and the copy has to take over both flags
  // separately.
  t.root->SetActive(false);
  t.mover->SetEnabled(false);
  GameObject* copy = Instantiate(t.root);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->activeSelf());
  auto* m = copy->GetComponent<Mover>();
  EXPECT_EQ(m->awakeCount, 0);
  EXPECT_FALSE(m->enabled());
  // The child's own flag is still on, but it sits under an inactive root, so it must not wake
  // either.
  EXPECT_EQ(ChildOf(copy)->GetComponent<FastMover>()->awakeCount, 0);
  copy->SetActive(true);
  EXPECT_EQ(m->awakeCount, 1);
  // The remapped reference is in place even though Awake ran long after the clone was made.
  EXPECT_EQ(m->targetAtAwake, ChildOf(copy));
  EXPECT_FALSE(m->isActiveAndEnabled());  // awake but still disabled
  EXPECT_EQ(ChildOf(copy)->GetComponent<FastMover>()->awakeCount, 1);

  // An inactive child inside an active original stays inactive in the copy.
  t.root->SetActive(true);
  t.child->SetActive(false);
  GameObject* second = Instantiate(t.root);
  EXPECT_TRUE(second->activeInHierarchy());
  EXPECT_FALSE(ChildOf(second)->activeSelf());
  EXPECT_EQ(ChildOf(second)->GetComponent<FastMover>()->awakeCount, 0);
}

TEST(Instantiate, PlacesTheCopyUnderAParentOrAtAPose) {
  UseTestData();
  World world;
  Tree t(world);
  GameObject* holder = world.CreateGameObject("Holder");
  holder->transform()->SetLocalPosition({10, 0, 0});

  // Under a parent: the original's local values.
  GameObject* underParent = Instantiate(t.child, holder->transform());
  EXPECT_EQ(underParent->transform()->parent(), holder->transform());
  EXPECT_EQ(underParent->transform()->localPosition(), glm::vec3(0, 1, 0));
  // No parent: a root where the original is in the world.
  GameObject* atRoot = Instantiate(t.child);
  EXPECT_EQ(atRoot->transform()->parent(), nullptr);
  // The original's world position is (1, 2, 3) + (0, 1, 0) = (1, 3, 3), and without a parent this
  // becomes the copy's own position.
  EXPECT_EQ(atRoot->transform()->position(), t.child->transform()->position());
  EXPECT_EQ(atRoot->sceneHandle(), world.activeScene());
  // With a pose: that world pose, under the parent.
  glm::quat yaw = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  // The pose is in world space, so under a holder at (10, 0, 0) the local position has to come out
  // as (-5, 5, 5).
  FastMover* posed = Instantiate(t.fast, glm::vec3(5, 5, 5), yaw, holder->transform());
  ASSERT_NE(posed, nullptr);
  EXPECT_EQ(posed->transform()->parent(), holder->transform());
  glm::vec3 p = posed->transform()->position();
  EXPECT_NEAR(p.x, 5.0f, 1e-5f);
  EXPECT_NEAR(p.y, 5.0f, 1e-5f);
  // Compared without an absolute value, so the sign of the quaternion must match as well.
  EXPECT_NEAR(glm::dot(posed->transform()->rotation(), yaw), 1.0f, 1e-5f);
}

TEST(Instantiate, LeavesOutUnregisteredComponentsAndRefusesNothing) {
  UseTestData();
  World world;
  GameObject* go = world.CreateGameObject("Odd");
  go->AddComponent<Unregistered>();
  go->AddComponent<Marker>();
  LogCapture log;
  GameObject* copy = Instantiate(go);
  ASSERT_NE(copy, nullptr);
  // A component that can't be copied is dropped with a warning, and the rest of the object is
  // still cloned, as the Marker shows.
  EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
  EXPECT_NE(copy->GetComponent<Marker>(), nullptr);
  EXPECT_TRUE(
      log.Contains(LogLevel::Warning, "Cloning left out a component of a type that is not registered"));

  // The casts choose between the overloads, since a bare nullptr doesn't say which kind of object
  // is meant.
  EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
  EXPECT_EQ(Instantiate(static_cast<Mover*>(nullptr)), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Instantiate of a null object"));
  Destroy(go);
  EXPECT_EQ(Instantiate(go), nullptr);  // marked destroyed; memory goes at the end of the frame
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Instantiate of a destroyed object: Odd"));
}

TEST(Instantiate, PrefabInstancesAreIndependentCopiesOfASleepingTemplate) {
  UseTestData();
  World world;
  // glm::quat takes w first, so this is the identity rotation.
  GameObject* a = Instantiate("prefabs/Zombie.json", glm::vec3(3, 0, 0), glm::quat(1, 0, 0, 0));
  GameObject* b = Instantiate("prefabs/Zombie.json");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->name(), "Zombie");
  EXPECT_EQ(a->tag(), "Enemy");
  EXPECT_EQ(a->layer(), 9);
  EXPECT_EQ(a->transform()->position(), glm::vec3(3, 0, 0));
  // The pose replaces position and rotation, while the scale still comes from the prefab.
  EXPECT_EQ(a->transform()->localScale(), glm::vec3(1.5f));
  auto* brain = a->GetComponent<Mover>();
  ASSERT_NE(brain, nullptr);
  EXPECT_EQ(brain->speed, 2.5f);
  GameObject* head = a->transform()->Find("Head")->gameObject();
  auto* hand = a->transform()->Find("Hand")->gameObject()->GetComponent<FastMover>();
  EXPECT_EQ(brain->_target.Get(), head);
  EXPECT_EQ(brain->_buddy.Get(), hand);
  EXPECT_EQ(hand->_target.Get(), head);
  EXPECT_EQ(hand->boost, 4.0f);
  EXPECT_EQ(brain->awakeCount, 1);
  EXPECT_EQ(brain->targetAtAwake, head);
  // The second instance must refer to its own head, not to that of the first instance or of the
  // template.
  EXPECT_EQ(b->GetComponent<Mover>()->_target.Get(), b->transform()->Find("Head")->gameObject());

  // The template is loaded once, never wakes and is not part of the world.
  AssetRef<Prefab> prefab = Assets::Load<Prefab>("prefabs/Zombie.json");
  ASSERT_TRUE(prefab);
  const auto* templateBrain = prefab->root()->GetComponent<Mover>();
  EXPECT_EQ(templateBrain->awakeCount, 0);
  // The search counts derived types, so the FastMover on each hand is found along with the Mover
  // on each root.
  EXPECT_EQ(world.FindObjectsOfType<Mover>(true).size(), 4u);  // two per instance
  // Two instances of three objects each (Zombie, Head, Hand). A template living in the world would
  // raise the count to 9.
  EXPECT_EQ(world.ObjectCount(), 6u);
  brain->speed = 100.0f;
  // Changing an instance must not reach the shared template, or later instances would start with
  // the changed speed.
  EXPECT_EQ(templateBrain->speed, 2.5f);

  // Prefabs made of prefabs; under a parent.
  GameObject* horde = Instantiate(Assets::Load<Prefab>("prefabs/Horde.json"), a->transform());
  ASSERT_NE(horde, nullptr);
  EXPECT_EQ(horde->transform()->parent(), a->transform());
  GameObject* z2 = horde->transform()->Find("Z2")->gameObject();
  // Z2 has its own speed in the horde while Z1 keeps the 2.5 of the zombie prefab, so an override
  // in one nested instance must not leak into another.
  EXPECT_EQ(z2->GetComponent<Mover>()->speed, 7.0f);
  EXPECT_EQ(z2->GetComponent<Mover>()->_target.Get(), z2->transform()->Find("Head")->gameObject());
  EXPECT_EQ(horde->transform()->Find("Z1")->gameObject()->GetComponent<Mover>()->speed, 2.5f);

  LogCapture log;
  EXPECT_EQ(Instantiate("prefabs/Nope.json"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Data file not found: "));
  // A prefab that leads back to itself has to end in an error instead of endless loading.
  EXPECT_EQ(Instantiate("prefabs/Ouroboros.json"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Data files refer to each other in a loop"));
}

}  // namespace
