// The autoplay bot: its report's milestones and spread, and a short run of the real game from an
// empty profile through the executable.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include "app/autoplay/AutoplayReport.h"

namespace {

std::filesystem::path TempFolder(const std::string& name) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("salvage-autoplay-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  return folder;
}

nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  EXPECT_TRUE(in.good()) << file;
  return nlohmann::json::parse(in, nullptr, false);
}

app::AutoplayReport::Sample At(double t, std::map<int, int> levels, int islands) {
  app::AutoplayReport::Sample s;
  s.t = t;
  s.buildings = std::move(levels);
  s.islandsOpen = islands;
  return s;
}

TEST(AutoplayReport, MilestonesAreTheFirstSampleShowingThemAndSkippedLevelsShareIt) {
  app::AutoplayReport r;
  r.seed = 4;
  r.statueId = 13;
  r.islandCount = 5;
  r.buildingNames = {{1, "Home Base"}, {13, "Golden Statue"}};
  r.Add(At(0, {{1, 0}}, 1));
  r.Add(At(10, {{1, 1}}, 2));
  r.Add(At(20, {{1, 3}}, 4));  // two levels between samples: both at 20
  r.Add(At(30, {{1, 1}}, 2));  // never earlier again
  EXPECT_EQ(r.buildingLevelAt[1][1], 10.0);
  EXPECT_EQ(r.buildingLevelAt[1][2], 20.0);
  EXPECT_EQ(r.buildingLevelAt[1][3], 20.0);
  EXPECT_EQ(r.islandOpenAt[3], 20.0);
  EXPECT_LT(r.StatueAt(), 0.0);

  const nlohmann::json doc = nlohmann::json::parse(r.ToJson());
  EXPECT_EQ(doc["summary"]["firstHomeBase"], 10.0);
  EXPECT_EQ(doc["summary"]["islands"]["3"], 20.0);
  EXPECT_EQ(doc["summary"]["islands"]["4"], "not reached");
  EXPECT_EQ(doc["summary"]["statue"], "not reached");
  EXPECT_EQ(doc["summary"]["buildings"]["13"]["levels"].size(), 0u);
  EXPECT_EQ(doc["timeline"].size(), 4u);

  r.Add(At(40, {{1, 4}, {13, 1}}, 5));
  EXPECT_EQ(r.StatueAt(), 40.0);
}

TEST(AutoplayReport, TheSpreadGivesEachMilestoneItsRangeAndHowManySeedsReachedIt) {
  std::vector<app::AutoplayReport> reports(3);
  const double homeAt[] = {90, 150, 120};
  for (int i = 0; i < 3; ++i) {
    reports[i].seed = static_cast<uint64_t>(i + 1);
    reports[i].Add(At(homeAt[i], {{1, 1}}, i == 2 ? 3 : 2));
  }
  const auto folder = TempFolder("spread");
  std::string error;
  ASSERT_TRUE(app::WriteSpread(reports, folder / "deeper", error)) << error;
  const nlohmann::json spread = ReadJson(folder / "deeper" / "spread.json");
  ASSERT_FALSE(spread.is_discarded());
  const auto& home = spread["milestones"]["building 1 level 1"];
  EXPECT_EQ(home["min"], 90.0);
  EXPECT_EQ(home["median"], 120.0);
  EXPECT_EQ(home["max"], 150.0);
  EXPECT_EQ(spread["milestones"]["island 2"]["reached"], 1);
  EXPECT_EQ(spread["runs"], 3);

  // A report folder that is a file is refused with its name.
  std::ofstream(folder / "file") << "x";
  EXPECT_FALSE(app::WriteReport(reports[0], folder / "file", error));
  EXPECT_NE(error.find("file"), std::string::npos) << error;
  std::filesystem::remove_all(folder);
}

// The CI-sized run: a few game minutes of the real game from an empty profile build the first
// home-base level, and the report says so.
TEST(AutoplayRun, AShortAutoplayFromAnEmptyProfileBuildsTheHomeBase) {
  const auto folder = TempFolder("run");
  const std::string command = std::string("'") + SALVAGE_APP_BINARY +
                              "' --headless --autoplay --minutes 4 --seed 3 --report '" + folder.string() +
                              "' 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  const int status = ::pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;

  const nlohmann::json report = ReadJson(folder / "report-seed-3.json");
  ASSERT_FALSE(report.is_discarded()) << output;
  ASSERT_TRUE(report["summary"]["firstHomeBase"].is_number()) << report["summary"].dump();
  EXPECT_LE(report["summary"]["firstHomeBase"].get<double>(), 240.0);
  EXPECT_EQ(report["summary"]["islands"]["1"], report["summary"]["firstHomeBase"])
      << "the bridge opens with it";
  const auto& timeline = report["timeline"];
  ASSERT_GE(timeline.size(), 20u);
  int collected = 0;
  for (const auto& s : timeline) collected = std::max(collected, s["backpack"]["BRICK"].get<int>());
  EXPECT_GT(collected, 0) << "bricks were carried";
  EXPECT_EQ(timeline.back()["buildings"]["1"], 1);
  // The home base's first level brings the tutorial's board highlight, which holds the game until
  // its spot is tapped: the bot taps it and builds on (the brick shelter comes next).
  const nlohmann::json shelter = report["summary"]["buildings"].value("6", nlohmann::json::object());
  EXPECT_TRUE(shelter.value("levels", nlohmann::json::object()).contains("1")) << report["summary"].dump();
  EXPECT_TRUE(std::filesystem::exists(folder / "spread.json"));
  EXPECT_TRUE(std::filesystem::exists(folder / "profile-seed-3" / "store.json")) << "the run's own profile";
  std::filesystem::remove_all(folder);
}

}  // namespace
