/*
 * Checks that destruction happens in two stages: handles and lookups stop seeing an object at the
 * Destroy call, while its callbacks and the release of its slot wait for the end of the frame.
 * World::Step drives that second stage, and Recorder components write the callbacks into a journal
 * that the tests compare in exact order. The remaining tests cover hierarchy lookups, objects that
 * survive a scene unload, and the limits on layers.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Recorder.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

using namespace engine;
using enginetest::AddRecorder;
using enginetest::Recorder;

namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(Handles, ReadNullFromTheDestroyCallAndStayNullAfterTheSlotIsReused) {
  World world;
  GameObject* go = world.CreateGameObject("A");
  Recorder* r = go->AddComponent<Recorder>();
  Ref<GameObject> goRef = go;
  Ref<Recorder> rRef = r;
  // A handle to a derived type converts to one of its base, and must go null along with it.
  Ref<Component> asBase = rRef;
  EXPECT_TRUE(goRef && rRef && asBase);

  Destroy(go);
  EXPECT_FALSE(goRef);
  EXPECT_FALSE(rRef);
  EXPECT_TRUE(asBase == nullptr);
  EXPECT_TRUE(go->IsDestroyed());  // memory still there until the end of the frame
  // A destroyed object still counts until the frame that removes it has ended.
  EXPECT_EQ(world.ObjectCount(), 1u);

  // From here on go and r must not be dereferenced; only the handles may be asked.
  world.Step(kFrame);
  EXPECT_EQ(world.ObjectCount(), 0u);
  // New objects reuse the freed slots with a new generation.
  for (int i = 0; i < 8; ++i) world.CreateGameObject("N")->AddComponent<Recorder>();
  EXPECT_FALSE(goRef);
  EXPECT_FALSE(rRef);
  EXPECT_EQ(goRef.Get(), nullptr);
}

TEST(Destroy, CallbacksRunAtTheEndOfTheFrameAndTheObjectSkipsTheRestOfIt) {
  std::vector<std::string> j;  // outlives the world, which journals its teardown
  World world;
  GameObject* parent = world.CreateGameObject("P");
  GameObject* child = world.CreateGameObject("C", parent->transform());
  AddRecorder(parent, &j, "p");
  AddRecorder(child, &j, "c");
  // Lets Awake, OnEnable and Start pass first, so that after the clear the journal holds teardown
  // only.
  world.Step(kFrame);
  j.clear();

  Destroy(parent);
  EXPECT_TRUE(j.empty());
  // The mark reaches the whole subtree during the call, not at the end of the frame.
  EXPECT_TRUE(child->IsDestroyed());
  world.Step(kFrame);
  // OnDisable runs through the whole subtree before the first OnDestroy, parent before child in
  // both passes. The absence of Update entries shows that destroyed objects sit out the frame.
  EXPECT_EQ(j, (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
  EXPECT_EQ(world.ObjectCount(), 0u);
  EXPECT_TRUE(world.GetScene(world.activeScene())->roots.empty());
}

TEST(Destroy, DestroyingAComponentKeepsTheObjectAndTwiceIsHarmless) {
  std::vector<std::string> j;  // outlives the world, which journals its teardown
  World world;
  GameObject* go = world.CreateGameObject("A");
  Recorder* r = AddRecorder(go, &j, "a");
  world.Step(kFrame);
  j.clear();
  world.Destroy(r);
  // The second call falls before the Step, while the first is still pending; the single OnDisable
  // and OnDestroy pair below shows it added nothing.
  world.Destroy(r);
  Destroy(go->transform());  // refused
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  world.Step(kFrame);
  EXPECT_EQ(j, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
  // The one component left is the transform, whose destruction was refused.
  EXPECT_EQ(go->components().size(), 1u);
  EXPECT_FALSE(go->IsDestroyed());
}

// Destroys its victim from Update, or from its own OnDestroy if the victim still exists by then.
// The victim is a handle, so that check turns false once something else has destroyed it.
class DestroyOther : public Behaviour {
 public:
  Ref<GameObject> victim;
  void Update() override { Destroy(victim.Get()); }
  void OnDestroy() override {
    // Destroying from OnDestroy is handled in a later round of the same frame.
    if (victim) Destroy(victim.Get());
  }
};

TEST(Destroy, DestroyDuringUpdateAndFromOnDestroySettleInTheSameFrame) {
  std::vector<std::string> j;  // outlives the world, which journals its teardown
  World world;
  GameObject* a = world.CreateGameObject("A");
  GameObject* b = world.CreateGameObject("B");
  AddRecorder(b, &j, "b");
  DestroyOther* destroyer = a->AddComponent<DestroyOther>();
  destroyer->victim = b;
  world.Step(kFrame);
  // B was destroyed in the middle of this Step and is already gone at its end, leaving only A.
  EXPECT_EQ(world.ObjectCount(), 1u);
  EXPECT_EQ(j.back(), "b.OnDestroy");

  GameObject* c = world.CreateGameObject("C");
  AddRecorder(c, &j, "c");
  destroyer->victim = c;
  // With Update switched off, OnDestroy is the only route by which this component can destroy C.
  destroyer->SetEnabled(false);
  Destroy(a);
  world.Step(kFrame);
  // Destroying A triggers the destruction of C while teardown is running, and a single Step has to
  // finish both.
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST(Lookup, ComponentQueriesFollowHierarchyAndActiveRules) {
  World world;
  GameObject* root = world.CreateGameObject("Root");
  GameObject* mid = world.CreateGameObject("Mid", root->transform());
  GameObject* leaf = world.CreateGameObject("Leaf", mid->transform());
  Recorder* onLeaf = leaf->AddComponent<Recorder>();
  Recorder* onRoot = root->AddComponent<Recorder>();
  // Leaf keeps its own flag but becomes inactive through Mid, so Root holds one active Recorder
  // and two in all.
  mid->SetActive(false);

  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), onRoot);
  EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(mid->GetComponentInChildren<Recorder>(true), onLeaf);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
  // The search upwards begins at the object itself, so Leaf finds its own Recorder before Root's.
  EXPECT_EQ(leaf->GetComponentInParent<Recorder>(true), onLeaf);
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), onRoot);
  EXPECT_EQ(world.FindObjectsOfType<Recorder>(true).size(), 2u);
  EXPECT_EQ(world.Find("Root"), root);
  EXPECT_EQ(world.Find("Root/Mid"), nullptr);  // inactive
  mid->SetActive(true);
  EXPECT_EQ(world.Find("Root/Mid/Leaf"), leaf);
  // Transform::Find takes a path relative to the transform, whereas World::Find above starts with
  // the root's name.
  EXPECT_EQ(root->transform()->Find("Mid/Leaf"), leaf->transform());
  Destroy(onRoot);
  // No Step has run, yet the destroyed Recorder is skipped and the search moves on to Leaf's.
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), onLeaf);
}

TEST(Scenes, UnloadingASceneKeepsObjectsMarkedToSurvive) {
  World world;
  int first = world.activeScene();
  GameObject* keep = world.CreateGameObject("Keep");
  GameObject* child = world.CreateGameObject("Child", keep->transform());
  GameObject* drop = world.CreateGameObject("Drop");
  DontDestroyOnLoad(child);  // moves the whole root
  int second = world.CreateScene("Second");
  // Switching first means the scene about to be unloaded is no longer the active one.
  world.SetActiveScene(second);
  world.UnloadScene(first);
  world.Step(kFrame);
  EXPECT_FALSE(Ref<GameObject>(keep).Get() == nullptr);
  EXPECT_EQ(keep->sceneHandle(), World::kDontDestroyOnLoadScene);
  EXPECT_EQ(child->sceneHandle(), World::kDontDestroyOnLoadScene);
  (void)drop;
  // Of three objects only Drop goes; Keep stays because marking its child moved the whole root.
  EXPECT_EQ(world.ObjectCount(), 2u);
  EXPECT_EQ(world.activeScene(), second);
  EXPECT_EQ(world.CreateGameObject("New")->sceneHandle(), second);
}

TEST(Objects, LayersAreBoundedAndTagsCompare) {
  LogCapture log;
  World world;
  GameObject* go = world.CreateGameObject("A");
  go->SetLayer(31);
  // 31 is the highest layer accepted; 32 logs an error and leaves the earlier value in place.
  go->SetLayer(32);
  EXPECT_EQ(go->layer(), 31);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Layer out of range"));
  go->SetTag("Player");
  EXPECT_TRUE(go->CompareTag("Player"));
}

}  // namespace
