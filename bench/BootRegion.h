#pragma once

// What the benchmarks that boot the whole game share: the run options of a headless session on a
// given save folder, and the boot as the headless front end does it.
#include <filesystem>
#include <string>

#include "app/GameSession.h"
#include "game/world/GameManager.h"

namespace benchboot {

constexpr double kFrame = 1.0 / 60.0;

inline app::RunOptions Options(const std::filesystem::path& save) {
  app::RunOptions o;
  o.seed = 1;
  o.dataDir = save;
  o.assetDir = SALVAGE_DATA_DIR;
  return o;
}

// Boots the game's start scene and steps until the region is loaded and the player placed.
inline bool BootToRegion(app::GameSession& session) {
  std::string error;
  if (!session.LoadScene("Start", error)) return false;
  for (int i = 0; i < 1200; ++i) {
    session.world().Step(kFrame);
    const game::GameManager* gm = game::GameManager::Instance();
    if (gm && gm->isRegionLoaded()) return true;
  }
  return false;
}

}  // namespace benchboot
