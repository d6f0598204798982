// The input storm on the real game: a game minute of random fingers, sticks, back keys
// and app switches break no invariant; and the checks are real: a tampered wallet, store or log is
// caught. (tools/soak.sh runs the long storm: a million events over two game hours.)
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/HeadlessRunner.h"
#include "app/InputStorm.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/PlayerPrefManager.h"

namespace {

std::filesystem::path Folder(const std::string& name) {
  return std::filesystem::temp_directory_path() /
         ("salvage-storm-" + name + "-" + std::to_string(::getpid()));
}

app::RunOptions Options(const std::filesystem::path& folder, double seconds) {
  app::RunOptions options;
  options.seconds = seconds;
  options.dataDir = folder;
  options.assetDir = SALVAGE_DATA_DIR;
  return options;
}

std::string Breaks(const app::InputStorm& storm) {
  std::string text = storm.Summary();
  for (const app::InputStorm::Break& b : storm.firstBreaks())
    text += "\n  at " + std::to_string(b.gameTime) + " s: " + b.what;
  return text;
}

TEST(InputStorm, AGameMinuteBreaksNoInvariant) {
  const std::filesystem::path folder = Folder("run");
  std::filesystem::remove_all(folder);
  app::InputStorm::Options o;
  o.seed = 7;
  app::InputStorm storm(o);
  engine::LogCapture quiet;
  EXPECT_EQ(app::RunHeadless(Options(folder, 60.0), &storm), 0);
  EXPECT_EQ(storm.breaks(), 0) << Breaks(storm);
  EXPECT_GE(storm.checks(), 60);
  EXPECT_NEAR(static_cast<double>(storm.events()), 140.0 * 60.0, 140.0 * 60.0 * 0.05);
  for (const char* kind : {"down", "move", "up", "stick", "back", "pause", "focus"})
    EXPECT_GT(storm.eventsByKind().count(kind), 0u) << kind;
  std::filesystem::remove_all(folder);
}

// A storm that breaks the game on purpose at given frames (60 a game second).
class Saboteur : public app::InputStorm {
 public:
  using InputStorm::InputStorm;
  void AfterFrame(engine::World& world, int64_t frame, const std::vector<app::PlayerInputEvent>& inputs,
                  const std::vector<bool>& applied) override {
    game::DataManager* data = game::DataManager::Instance();
    if (data && data->userProfile) {
      game::DataPlayer& record = data->userProfile->dataPlayer;
      if (frame == 300 && !record.listCurrency.empty()) record.listCurrency[0] = -1;
      if (frame == 360 && !record.listCurrency.empty()) record.listCurrency[0] = 0;
      if (frame == 480) engine::KeyValueStore::Current().SetInt("keyQuantityCurrency_1", -77);
      if (frame == 540) game::PlayerPrefManager::SetQuantityCurrency(1, record.listCurrency[1]);
    }
    if (frame == 660) engine::Log::Warning("Something a player caused");
    InputStorm::AfterFrame(world, frame, inputs, applied);
  }
};

TEST(InputStorm, ChecksCatchATamperedWalletStoreAndLog) {
  const std::filesystem::path folder = Folder("sabotage");
  std::filesystem::remove_all(folder);
  app::InputStorm::Options o;
  o.seed = 3;
  o.eventsPerSecond = 0.0001;  // the game left alone: only the sabotage can break anything
  Saboteur storm(o);
  engine::LogCapture quiet;
  EXPECT_EQ(app::RunHeadless(Options(folder, 13.0), &storm), 0);
  std::string found;
  for (const app::InputStorm::Break& b : storm.firstBreaks()) found += b.what + "\n";
  EXPECT_NE(found.find("wallet below zero: currency 0 at -1"), std::string::npos) << found;
  EXPECT_NE(found.find("store and record differ: currency 0"), std::string::npos) << found;
  EXPECT_NE(found.find("store and record differ: currency 1 stored -77"), std::string::npos) << found;
  EXPECT_NE(found.find("log: warning: Something a player caused"), std::string::npos) << found;
  std::filesystem::remove_all(folder);
}

}  // namespace
