#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/DataTestTypes.h"
#include "engine/scene/SceneManager.h"

using namespace engine;
using namespace datatest;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Steps until the operation is done (at most `limit` frames); returns the frames stepped.
int StepUntilDone(World& world, const AsyncOperation& op, int limit = 100) {
  int frames = 0;
  while (!op.isDone() && frames < limit) {
    world.Step(kFrame);
    ++frames;
  }
  return frames;
}

TEST(AsyncSceneLoad, SpreadsOverFramesAndWakesEverythingAtTheEnd) {
  UseTestData();
  World world;
  SceneManager scenes(world);
  scenes.SetObjectsPerFrame(2);
  std::vector<std::string> journal;
  gJournal = &journal;
  std::shared_ptr<AsyncOperation> op = scenes.LoadSceneAsync("Small", LoadSceneMode::Additive);
  int completedCalls = 0;
  op->SetOnCompleted([&](const AsyncOperation& done) {
    ++completedCalls;
    EXPECT_TRUE(done.succeeded());
  });
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(op->progress(), 0.0f);
  EXPECT_TRUE(scenes.isLoading());

  // Five object entries at two a frame: one frame to read the file, three to build; the last
  // also wakes everything. Progress is (steps done) / (entries + 2).
  std::vector<float> progress;
  std::vector<size_t> objectCounts;
  const size_t before = world.ObjectCount();
  while (!op->isDone() && progress.size() < 10) {
    world.Step(kFrame);
    progress.push_back(op->progress());
    objectCounts.push_back(world.ObjectCount() - before);
    if (!op->isDone()) {
      EXPECT_TRUE(journal.empty()) << "woken before the load was done";
      EXPECT_EQ(world.FindObjectOfType<Mover>(), nullptr) << "half-loaded objects are held inactive";
    }
  }
  gJournal = nullptr;
  EXPECT_EQ(progress, (std::vector<float>{1.0f / 7, 3.0f / 7, 5.0f / 7, 1.0f}));
  EXPECT_EQ(objectCounts, (std::vector<size_t>{0, 2, 4, 5}));
  ASSERT_TRUE(op->succeeded()) << op->error();
  EXPECT_EQ(completedCalls, 1);
  EXPECT_FALSE(scenes.isLoading());

  // The reference to an object made two frames after its holder is set.
  GameObject* a = world.Find("A");
  ASSERT_NE(a, nullptr);
  auto* mover = a->GetComponent<Mover>();
  EXPECT_EQ(mover->_target.Get(), world.Find("B/B1"));
  EXPECT_EQ(mover->targetAtAwake, world.Find("B/B1"));
  EXPECT_TRUE(mover->targetActiveAtAwake);
  EXPECT_EQ(journal, (std::vector<std::string>{"A.Awake", "A.OnEnable", "B1.Awake", "B1.OnEnable"}));
  EXPECT_EQ(op->sceneHandle(), world.activeScene());
  EXPECT_TRUE(world.GetScene(op->sceneHandle())->isLoaded);
  EXPECT_EQ(world.GetScene(op->sceneHandle())->roots.size(), 2u);

  // Starts run in the frames after, as for any new object.
  world.Step(kFrame);
  EXPECT_TRUE(mover->HasStarted());
}

TEST(AsyncSceneLoad, SingleModeSwapsScenesWhenReadyAndKeepsDontDestroyOnLoad) {
  UseTestData();
  World world;
  SceneManager scenes(world);
  scenes.SetObjectsPerFrame(1);
  ASSERT_TRUE(scenes.LoadScene("Other"));
  GameObject* kept = world.CreateGameObject("Kept");
  DontDestroyOnLoad(kept);

  auto additive = scenes.LoadSceneAsync("Small", LoadSceneMode::Additive);
  StepUntilDone(world, *additive);
  ASSERT_TRUE(additive->succeeded()) << additive->error();
  EXPECT_EQ(world.LoadedSceneHandles().size(), 2u);
  EXPECT_NE(world.Find("OtherThing"), nullptr);

  auto single = scenes.LoadSceneAsync("Other");
  int frames = 0;
  while (!single->isDone() && frames < 100) {
    // The old scenes stay until the new one is ready.
    EXPECT_NE(world.Find("A"), nullptr);
    world.Step(kFrame);
    ++frames;
  }
  ASSERT_TRUE(single->succeeded()) << single->error();
  EXPECT_EQ(frames, 2);  // read, then build the one entry and finish
  world.Step(kFrame);    // the unloaded scenes' objects go at the end of a frame
  EXPECT_EQ(world.LoadedSceneHandles().size(), 1u);
  EXPECT_EQ(world.GetScene(world.activeScene())->name, "Other");
  EXPECT_EQ(world.Find("A"), nullptr);
  EXPECT_EQ(world.FindObjectsOfType<Mover>().size(), 1u);  // the new OtherThing's
  EXPECT_FALSE(kept->IsDestroyed());
  EXPECT_EQ(world.Find("Kept"), kept);
}

TEST(AsyncSceneLoad, LoadsQueuedTogetherRunOneAfterAnother) {
  UseTestData();
  World world;
  SceneManager scenes(world);
  auto first = scenes.LoadSceneAsync("Small", LoadSceneMode::Additive);
  auto second = scenes.LoadSceneAsync("Other", LoadSceneMode::Additive);
  world.Step(kFrame);
  world.Step(kFrame);
  EXPECT_TRUE(first->succeeded());
  EXPECT_FALSE(second->isDone());
  EXPECT_EQ(second->progress(), 0.0f);
  StepUntilDone(world, *second);
  EXPECT_TRUE(second->succeeded());
  EXPECT_EQ(world.GetScene(world.activeScene())->name, "Other");
}

TEST(AsyncSceneLoad, FailuresCompleteTheOperationAndLeaveNothing) {
  UseTestData();
  World world;
  SceneManager scenes(world);
  scenes.SetObjectsPerFrame(1);
  const size_t before = world.ObjectCount();
  const size_t scenesBefore = world.LoadedSceneHandles().size();
  {
    // An unknown name is done at once, with the error.
    LogCapture log;
    auto op = scenes.LoadSceneAsync("Nowhere");
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->succeeded());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_NE(op->error().find("Scene not found: Nowhere"), std::string::npos);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene not found: Nowhere"));
    EXPECT_FALSE(scenes.isLoading());
    bool called = false;
    op->SetOnCompleted([&](const AsyncOperation&) { called = true; });
    EXPECT_TRUE(called);
  }
  {
    // A bad reference is found once the objects exist: everything made so far goes.
    LogCapture log;
    auto op = scenes.LoadSceneAsync("BadRef", LoadSceneMode::Additive);
    StepUntilDone(world, *op);
    ASSERT_TRUE(op->isDone());
    EXPECT_NE(
        op->error().find("BadRef.json at /objects/2/components/0/fields/_target/ref: no object or component "
                         "in this file has the id 99"),
        std::string::npos)
        << op->error();
    EXPECT_TRUE(log.Contains(LogLevel::Error, op->error()));
    world.Step(kFrame);
    EXPECT_EQ(world.ObjectCount(), before);
    EXPECT_EQ(world.LoadedSceneHandles().size(), scenesBefore);
    EXPECT_EQ(world.FindScene("BadRef"), nullptr);
  }
  {
    // The scene unloaded by someone else while it loads.
    LogCapture log;
    auto op = scenes.LoadSceneAsync("Small", LoadSceneMode::Additive);
    world.Step(kFrame);
    world.Step(kFrame);
    ASSERT_NE(world.FindScene("Small"), nullptr);
    EXPECT_FALSE(world.FindScene("Small")->isLoaded);
    scenes.UnloadScene("Small");
    StepUntilDone(world, *op);
    EXPECT_NE(op->error().find("the scene was unloaded while it loaded: Small"), std::string::npos)
        << op->error();
    world.Step(kFrame);
    EXPECT_EQ(world.ObjectCount(), before);
  }
  {
    // A manager that goes away cancels what it had not finished.
    LogCapture log;
    std::shared_ptr<AsyncOperation> op;
    {
      SceneManager other(world);
      op = other.LoadSceneAsync("Small", LoadSceneMode::Additive);
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(op->error().find("Scene load cancelled"), std::string::npos);
  }
}

}  // namespace
