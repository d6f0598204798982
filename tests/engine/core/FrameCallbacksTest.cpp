// The frame calls FixedUpdate, Update and LateUpdate only on behaviours whose type declares them;
// a declaration inherited from a game base class counts, and a subclass that does not name itself
// with ENGINE_COMPONENT gets every callback.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Reflection.h"

namespace {

std::vector<std::string>* gJournal = nullptr;

class Walker : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(Walker, engine::Behaviour)
  void Update() override { gJournal->push_back("Walker.Update"); }
};

class Runner : public Walker {
 public:
  ENGINE_COMPONENT(Runner, Walker)
  void LateUpdate() override { gJournal->push_back("Runner.LateUpdate"); }

 private:
  void FixedUpdate() override { gJournal->push_back("Runner.FixedUpdate"); }
};

// No macro of its own: its type is not Walker's, so the world calls everything.
class UnnamedWalker : public Walker {
 public:
  void FixedUpdate() override { gJournal->push_back("UnnamedWalker.FixedUpdate"); }
};

class Idle : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(Idle, engine::Behaviour)
};

TEST(FrameCallbacks, OnlyDeclaredCallbacksAreCalledAndUnnamedSubclassesGetAll) {
  using C = engine::Component;
  EXPECT_EQ(Walker().FrameCallbacks(), C::kUpdateBit);
  EXPECT_EQ(Runner().FrameCallbacks(), C::kFixedUpdateBit | C::kUpdateBit | C::kLateUpdateBit);
  EXPECT_EQ(Idle().FrameCallbacks(), 0);
  EXPECT_EQ(UnnamedWalker().FrameCallbacks(), C::kAllFrameCallbacks);

  std::vector<std::string> journal;
  gJournal = &journal;
  {
    engine::World world;
    world.CreateGameObject("W")->AddComponent<Walker>();
    world.CreateGameObject("U")->AddComponent<UnnamedWalker>();
    world.CreateGameObject("I")->AddComponent<Idle>();
    world.Step(1.0 / 60.0);  // Start, no fixed step yet
    journal.clear();
    world.Step(1.0 / 60.0);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"UnnamedWalker.FixedUpdate", "Walker.Update", "Walker.Update"}));
    // Added later, it runs after the others in each phase (creation order).
    world.CreateGameObject("R")->AddComponent<Runner>();
    world.Step(1.0 / 60.0);
    journal.clear();
    world.Step(0.02);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"UnnamedWalker.FixedUpdate", "Runner.FixedUpdate", "Walker.Update",
                                        "Walker.Update", "Walker.Update", "Runner.LateUpdate"}));
  }
  gJournal = nullptr;
}

}  // namespace
