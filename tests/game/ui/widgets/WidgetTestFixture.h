#pragma once

#include <optional>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "engine/ui/UiWorld.h"
#include "game/GameTypes.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/DataShopController.h"
#include "game/foundation/UserProfileController.h"

namespace gametest {

constexpr double kFrame = 1.0 / 60.0;

// A memory-only store, a test clock, a world with its UI service, all current for the test; and,
// on request, a root object made the way the start scene makes it (DataManager first, then the
// profile service), with the authored data container.
class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::RegisterGameTypes();
    engine::Assets::SetDataRoot(SALVAGE_DATA_DIR);
    engine::KeyValueStore::SetCurrent(&store);
    engine::Clock::SetCurrent(&clock);
    world.emplace();
    engine::World::SetCurrent(&*world);
    ui.emplace(*world);
  }
  void TearDown() override {
    ui.reset();
    world.reset();
    // Cached prefabs hold template worlds; drop them while the engine's registries still live.
    engine::Assets::Clear();
    engine::Clock::SetCurrent(nullptr);
    engine::KeyValueStore::SetCurrent(nullptr);
  }

  // The root object with a loaded profile; DataManager::Instance() is it.
  game::DataManager* MakeRoot() {
    engine::GameObject* go = world->CreateGameObject("DataManager");
    go->SetActive(false);
    auto* root = go->AddComponent<game::DataManager>();
    go->AddComponent<game::UserProfileController>();
    root->dataShop = engine::Assets::Load<game::DataShopController>("tables/DataShopController.json");
    go->SetActive(true);
    return root;
  }
  game::UserProfileController& Profile() { return *game::DataManager::Instance()->userProfile.Get(); }

  void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) world->Step(kFrame);
  }

  engine::KeyValueStore store;
  engine::TestClock clock;
  std::optional<engine::World> world;
  std::optional<engine::UiWorld> ui;
};

}  // namespace gametest
