#pragma once

// A game session for pictures of the gameplay scene: on a fresh data folder, started like a first
// launch up to the region with the terms agreed.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/GameSession.h"
#include "app/Window.h"
#include "engine/core/World.h"
#include "engine/ui/UiTestDriver.h"
#include "game/screens/UI_TermOfUse.h"
#include "game/ui/UICanvasController.h"
#include "game/world/GameManager.h"

namespace rendertest {

// "Root/Child/..." of an object, to press it by path.
inline std::string PathOf(const engine::GameObject* go) {
  std::string path = go->name();
  for (const engine::Transform* t = go->transform()->parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

// Session options on a fresh folder named after `name` (removed first), seed 1, no ads (no
// app-open sponsor card over the terms screen).
inline app::RunOptions FreshRunOptions(const std::string& name, std::filesystem::path& folder) {
  folder = std::filesystem::temp_directory_path() / ("salvage-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  app::RunOptions options;
  options.seed = 1;
  options.dataDir = folder;
  options.assetDir = SALVAGE_DATA_DIR;
  options.ads = "none";
  return options;
}

inline void StepFrames(engine::World& world, int frames) {
  for (int i = 0; i < frames; ++i) world.Step(1.0 / 60.0);
}

// Loads the start scene, runs until the region is loaded, then agrees to the terms of the first
// start as a player would. Fails the test (and returns false) when the region never loads.
inline bool StartFirstLaunch(app::GameSession& session, std::string& error) {
  engine::World& world = session.world();
  if (!session.LoadScene("Start", error)) {
    ADD_FAILURE() << error;
    return false;
  }
  for (int i = 0; i < 900; ++i) {
    StepFrames(world, 1);
    const game::GameManager* gm = game::GameManager::Instance();
    if (gm && gm->isRegionLoaded()) break;
  }
  const game::GameManager* gm = game::GameManager::Instance();
  if (!gm || !gm->isRegionLoaded()) {
    ADD_FAILURE() << "the region did not load";
    return false;
  }
  StepFrames(world, 120);
  if (game::UICanvasController* layers = game::UICanvasController::instance.Get()) {
    if (game::UI_TermOfUse* terms = layers->GetLayer<game::UI_TermOfUse>()) {
      EXPECT_TRUE(engine::ui::PressButton(world, PathOf(terms->gameObject()) + "/Window/ButtonAgree"));
    }
  }
  StepFrames(world, 30);
  return true;
}

}  // namespace rendertest
