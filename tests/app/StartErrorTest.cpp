// The executable with a data folder it cannot use: one clear message naming the file, status 2.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/GameRun.h"

namespace {

using testing_app::GameRun;
using testing_app::RunGame;

// Counts matches that do not overlap, as each search resumes past the whole of the last match:
// "aa" is found once in "aaa". The part must not be empty, because its length is the step forward.
size_t Occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

TEST(StartError, ABadDataFolderIsReportedOnceAndEndsWithStatus2) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("salvage-start-error-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "broken" / "scenes");
  std::ofstream(folder / "broken" / "scenes" / "Start.json") << "{\"objects\": [";
  struct Case {
    const char* name;
    std::filesystem::path assets;
    const char* says;
  };
  // The "missing" folder is never created, so the first case has no scene file to open.
  const Case cases[] = {
      {"no such folder", folder / "missing", "no file"},
      {"a scene file that is not JSON", folder / "broken", "at line 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The save folder lies inside the test's own folder, so the final cleanup takes it too.
    const GameRun run = RunGame("--headless --frames 1 --data-dir '" + (folder / "save").string() +
                                "' --assets '" + c.assets.string() + "'");
    EXPECT_EQ(run.status, 2) << run.output;
    // Exactly one mention: none would leave the file unnamed, and two would mean it was reported
    // twice.
    EXPECT_EQ(Occurrences(run.output, "Start.json"), 1u) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
