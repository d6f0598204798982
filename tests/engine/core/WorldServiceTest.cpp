/*
 * Checks the world's service registry, which has one slot per type. AddService registers an object
 * the caller keeps, while EnsureService builds one from the world, which then owns it. The
 * ownership test lets a world go out of scope and reads the order of teardown from a journal.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

struct Radar {
  int pings = 0;
};
// Same contents as Radar but a different type, so it gets a slot of its own.
struct Sonar {
  int pings = 0;
};

// A world-owned service that notes when it goes.
struct Ledger {
  explicit Ledger(World& w) : world(&w) {}
  ~Ledger() {
    // The journal is null until a test sets it.
    if (journal) journal->push_back("Ledger gone");
  }
  World* world;
  std::vector<std::string>* journal = nullptr;
};

// Uses the world-owned service from its own teardown callback.
class LedgerUser : public Behaviour {
 public:
  std::vector<std::string>* journal = nullptr;
  void OnDestroy() override {
    // Succeeds only if objects are torn down before owned services.
    Ledger* ledger = world()->Service<Ledger>();
    journal->push_back(ledger ? "user saw the ledger" : "user found no ledger");
  }
};

TEST(WorldService, OneSlotPerTypeOnlyItsOwnerCanEmptyIt) {
  World world;
  World other;
  Radar radar, secondRadar;
  Sonar sonar;
  EXPECT_EQ(world.Service<Radar>(), nullptr);

  EXPECT_TRUE(world.AddService(radar));
  EXPECT_TRUE(world.AddService(sonar));
  EXPECT_FALSE(world.AddService(secondRadar));  // refused, the first stays
  EXPECT_EQ(world.Service<Radar>(), &radar);
  // A const request finds the same slot as the plain type.
  EXPECT_EQ(world.Service<const Radar>(), &radar);
  EXPECT_EQ(world.Service<Sonar>(), &sonar);
  EXPECT_EQ(other.Service<Radar>(), nullptr);  // per world

  // CurrentService searches the world made current here.
  World::SetCurrent(&world);
  EXPECT_EQ(CurrentService<Sonar>(), &sonar);

  world.RemoveService(secondRadar);  // not the registered one: nothing changes
  EXPECT_EQ(world.Service<Radar>(), &radar);
  world.RemoveService(radar);
  EXPECT_EQ(world.Service<Radar>(), nullptr);
  EXPECT_EQ(world.Service<Sonar>(), &sonar);
  EXPECT_TRUE(world.AddService(secondRadar));
  EXPECT_EQ(world.Service<Radar>(), &secondRadar);
}

TEST(WorldService, EnsureServiceMakesOneOwnedServiceThatOutlivesTheObjects) {
  std::vector<std::string> journal;  // outlives the world
  {
    World world;
    Ledger& ledger = world.EnsureService<Ledger>();
    ledger.journal = &journal;
    EXPECT_EQ(ledger.world, &world);
    // A second call returns the existing service instead of building another.
    EXPECT_EQ(&world.EnsureService<Ledger>(), &ledger);
    EXPECT_EQ(world.Service<Ledger>(), &ledger);
    // OnDestroy uses this journal unchecked, so it must be set before the world ends.
    world.CreateGameObject("User")->AddComponent<LedgerUser>()->journal = &journal;
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"user saw the ledger", "Ledger gone"}));
}

}  // namespace
