/*
 * Checks how the save folder is chosen from the two environment values, passed in as plain strings
 * so that the real environment plays no part.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/DataDirectory.h"

namespace engine {
namespace {

TEST(DataDirectoryTest, FollowsXdgThenHome) {
  struct Case {
    const char* xdgDataHome;
    const char* home;
    const char* expected;
  };
  // A trailing slash makes no difference. An empty or relative first value is ignored, and the
  // home folder is used without a warning.
  const Case cases[] = {
      {"/data/xdg", "/home/ann", "/data/xdg/salvage-isles"},
      {"/data/xdg/", "/home/ann", "/data/xdg/salvage-isles"},
      {"", "/home/ann", "/home/ann/.local/share/salvage-isles"},
      {"relative/xdg", "/home/ann", "/home/ann/.local/share/salvage-isles"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(ResolveDataDirectory(c.xdgDataHome, c.home), std::filesystem::path(c.expected))
        << c.xdgDataHome;
    EXPECT_TRUE(log.Records().empty());
  }
}

TEST(DataDirectoryTest, NoHomeFallsBackToTheCurrentFolderWithAWarning) {
  LogCapture log;
  EXPECT_EQ(ResolveDataDirectory("", ""), std::filesystem::path("salvage-isles"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No home folder for save data"));
}

}  // namespace
}  // namespace engine
