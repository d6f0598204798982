/*
 * Checks when a PhysicsWorld starts, stops and refuses to work for a World: taking over objects
 * created before it, going away while a contact is open, and being asked to step from its own
 * callback. Each test builds its World by hand, which lets the physics world come and go in
 * mid-test. The fixed step is set to the frame length, so one world.Step is one physics step.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsFixture.h"

using namespace engine;
using enginetest::AddProbe;

namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(PhysicsWorldLifetime, PicksUpEarlierCollidersRefusesASecondAndLeavesQuietly) {
  // Declared before the world so that it is destroyed after it: the probe holds a raw pointer to
  // it.
  std::vector<std::string> journal;
  World world;
  world.time().fixedDeltaTime = kFrame;
  GameObject* zone = world.CreateGameObject("Zone");
  zone->AddComponent<SphereCollider>()->isTrigger = true;
  AddProbe(zone, &journal, "zone");
  GameObject* bullet = world.CreateGameObject("Bullet");
  bullet->AddComponent<SphereCollider>();
  bullet->AddComponent<Rigidbody>()->isKinematic = true;
  {
    PhysicsWorld physics(world);
    EXPECT_EQ(world.Service<PhysicsWorld>(), &physics);
    EXPECT_EQ(CurrentService<PhysicsWorld>(), &physics);
    EXPECT_EQ(physics.ColliderCount(), 2u);
    EXPECT_EQ(physics.RigidbodyCount(), 1u);
    {
      LogCapture log;
      PhysicsWorld second(world);
      EXPECT_FALSE(second.IsAttached());
      EXPECT_TRUE(log.Contains(LogLevel::Error, "A physics world already exists"));
    }
    EXPECT_EQ(world.Service<PhysicsWorld>(), &physics);
    world.Step(kFrame);
    // Only the zone carries a probe, so the one contact leaves one line.
    EXPECT_EQ(journal, (std::vector<std::string>{"zone.Enter(Bullet)"}));
    EXPECT_EQ(physics.ContactCount(), 1u);
  }
  // Gone with an open contact: no Exit, no dangling registration, no more steps.
  EXPECT_EQ(world.Service<PhysicsWorld>(), nullptr);
  EXPECT_EQ(zone->GetComponent<Collider>()->physicsWorld(), nullptr);
  bullet->SetActive(false);
  world.Step(kFrame);
  // Deactivating the bullet would end an open contact, but with no physics world attached the
  // journal keeps its single line.
  EXPECT_EQ(journal.size(), 1u);
  // A new one takes over from the objects as they are.
  PhysicsWorld again(world);
  bullet->SetActive(true);
  EXPECT_EQ(again.ColliderCount(), 2u);
  world.Step(kFrame);
  EXPECT_EQ(journal.back(), "zone.Enter(Bullet)");
  LogCapture log;
  EXPECT_FALSE(again.SetCellSize(-1.0f));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics cell size"));
}

// Asks for another physics step while the current one is delivering its callback. `physics` must
// be set before the first contact.
class Stepper : public Behaviour {
 public:
  PhysicsWorld* physics = nullptr;
  void OnTriggerEnter(Collider*) override { physics->Simulate(0.02f); }
};

TEST(PhysicsWorldLifetime, AStepFromInsideACallbackIsRefused) {
  World world;
  world.time().fixedDeltaTime = kFrame;
  PhysicsWorld physics(world);
  GameObject* zone = world.CreateGameObject("Zone");
  zone->AddComponent<SphereCollider>()->isTrigger = true;
  zone->AddComponent<Stepper>()->physics = &physics;
  GameObject* bullet = world.CreateGameObject("Bullet");
  bullet->AddComponent<SphereCollider>();
  bullet->AddComponent<Rigidbody>();
  LogCapture log;
  world.Step(kFrame);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics step asked for inside a trigger callback"));
  // Only the nested step is turned down; the outer one finishes and keeps the contact it was
  // reporting.
  EXPECT_EQ(physics.ContactCount(), 1u);
}

TEST(PhysicsWorldLifetime, WorldTeardownWithContactsOpenDeliversNothingToTheDying) {
  std::vector<std::string> journal;
  World world;
  world.time().fixedDeltaTime = kFrame;
  PhysicsWorld physics(world);
  for (int i = 0; i < 3; ++i) {
    GameObject* z = world.CreateGameObject("Zone");
    // Zones stand 10 apart so that each touches only its own bullet, which is its child and dies
    // with it.
    z->transform()->SetPosition(glm::vec3(10.0f * static_cast<float>(i), 0.0f, 0.0f));
    z->AddComponent<SphereCollider>()->isTrigger = true;
    AddProbe(z, &journal, "zone");
    GameObject* b = world.CreateGameObject("Bullet", z->transform());
    b->AddComponent<SphereCollider>();
    b->AddComponent<Rigidbody>();
    AddProbe(b, &journal, "bullet");
  }
  world.Step(kFrame);
  // Three pairs with a probe on both sides: 3 * 2 = 6 Enters.
  EXPECT_EQ(journal.size(), 6u);
  journal.clear();
  // Destroying everything at once: each survivor of a pair is itself destroyed.
  for (const auto& o : world.objects())
    if (!o->transform()->parent()) Destroy(o.get());
  world.Step(kFrame);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(physics.ColliderCount(), 0u);
}

}  // namespace
