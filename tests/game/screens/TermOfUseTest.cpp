/*
 * Checks what the player is shown at start-up: the terms of use once, and on later starts a
 * data-loss warning when days have passed. CountDayPass makes that choice from a key in the store,
 * then opens a layer through the scene's layer manager. The tests read the result back with
 * GetLayer and the key, and step the world to let layers open and close. The manager has to exist
 * before CountDayPass can show the terms.
 */
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Instantiate.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiWorld.h"
#include "game/GameTypes.h"
#include "game/foundation/PopUpWarningDataLostManager.h"
#include "game/screens/UI_TermOfUse.h"
#include "game/ui/UICanvasController.h"
#include "game/ui/UICanvasPopup.h"

namespace {

using game::PopUpWarningDataLostManager;

constexpr double kFrame = 1.0 / 60.0;

// A world with its UI and the game's layer manager (as the gameplay scene has it), over a fresh
// memory-only store.
class TermOfUseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(1080, 1920);
    game::RegisterGameTypes();
    engine::Assets::SetDataRoot(SALVAGE_DATA_DIR);
    // The store and the data root are in place before the world, and the UI is built on top of the
    // world.
    engine::KeyValueStore::SetCurrent(&store);
    world.emplace();
    engine::World::SetCurrent(&*world);
    ui.emplace(*world);
  }
  void TearDown() override {
    // The UI refers to the world and so goes first. The store stays current until the world's
    // objects are gone.
    ui.reset();
    world.reset();
    engine::Assets::Clear();
    engine::KeyValueStore::SetCurrent(nullptr);
  }

  game::UICanvasController* MakeLayerManager() {
    engine::GameObject* go = engine::Instantiate("ui/layers/UICanvasController.json");
    EXPECT_NE(go, nullptr);
    // One frame lets the new manager start up before a test asks it for layers.
    world->Step(kFrame);
    return go ? go->GetComponent<game::UICanvasController>() : nullptr;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(kFrame);
  }

  engine::KeyValueStore store;
  std::optional<engine::World> world;
  std::optional<engine::UiWorld> ui;
};

TEST_F(TermOfUseTest, TheFirstRunShowsOnlyTheTermsWhateverTheDaysAndTheBackKeyClosesThem) {
  game::UICanvasController* layers = MakeLayerManager();
  ASSERT_NE(layers, nullptr);

  // The store is empty, which makes this a first run; the five days are ignored in favour of the
  // terms.
  PopUpWarningDataLostManager::CountDayPass(5);
  auto* terms = layers->GetLayer<game::UI_TermOfUse>();
  ASSERT_NE(terms, nullptr);
  EXPECT_EQ(layers->GetLayer<game::UICanvasPopup>(), nullptr) << "never the warning with the terms";
  EXPECT_EQ(store.GetInt(PopUpWarningDataLostManager::key_save_policy_link, -1), 1);
  EXPECT_TRUE(terms->isAllowBack);
  EXPECT_TRUE(terms->baseButtonClose);

  // Once open, the back key closes it.
  Frames(30);
  ui->eventSystem().PressBack();
  Frames(30);
  EXPECT_EQ(layers->GetLayer<game::UI_TermOfUse>(), nullptr);

  // The next start with days passed warns instead, and never shows the terms again.
  PopUpWarningDataLostManager::CountDayPass(5);
  EXPECT_EQ(layers->GetLayer<game::UI_TermOfUse>(), nullptr);
  auto* popup = layers->GetLayer<game::UICanvasPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->txtTitle->text, "Warning");
  Frames(30);
  popup->Close();
  Frames(30);

  // No day passed, or a negative count: nothing.
  PopUpWarningDataLostManager::CountDayPass(0);
  // The terms are already marked as shown, so a count of 0 or less leaves nothing to open.
  PopUpWarningDataLostManager::CountDayPass(-3);
  EXPECT_EQ(layers->GetLayer<game::UICanvasPopup>(), nullptr);
}

TEST_F(TermOfUseTest, TermsThatCannotBeShownAreNotMarkedAsShown) {
  engine::LogCapture log;
  PopUpWarningDataLostManager::CountDayPass(0);
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error, "Terms of use not shown: the scene has no layer manager"));
  // The key is written only once the terms are really on screen. Writing it earlier would mean
  // this player never sees them.
  EXPECT_FALSE(store.HasKey(PopUpWarningDataLostManager::key_save_policy_link)) << "tried again next start";

  game::UICanvasController* layers = MakeLayerManager();
  ASSERT_NE(layers, nullptr);
  // The same call now succeeds with 0 days, since the terms depend on the key alone.
  PopUpWarningDataLostManager::CountDayPass(0);
  EXPECT_NE(layers->GetLayer<game::UI_TermOfUse>(), nullptr);
  EXPECT_TRUE(store.HasKey(PopUpWarningDataLostManager::key_save_policy_link));
}

}  // namespace
