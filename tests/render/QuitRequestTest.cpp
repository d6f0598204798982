// The game's own quit (the quit confirmation's quit button, run through the debug panel's
// "Screens/Quit" action at a set game time) ends the executable, headless and in its window:
// "quit requested: quitting", the store holding the state at the quit, exit status 0. The window
// case needs a display (ctest runs it in render_gl_tests, under Xvfb when there is none).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace {

// The profile's play time in seconds, counted once a game second.
constexpr const char* kPlayTimeKey = "keyDataUserTIME_PLAY_SAVED";

// Runs the executable with `mode`, quitting at game second `at` (a run that would otherwise last
// far longer than the test), and checks how it ended and what it saved.
void QuitAndCheck(const std::string& name, const std::string& mode, int at) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("salvage-quit-request-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  const std::string command = std::string(SALVAGE_APP_BINARY) + " " + mode + " --data-dir '" +
                              (folder / "data").string() + "' --debug-run Screens/Quit --debug-run-at " +
                              std::to_string(at) + " 2>/dev/null";
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[4096];
  for (size_t got = 0; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
  const int status = ::pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status)) << output;
  EXPECT_EQ(WEXITSTATUS(status), 0) << output;
  EXPECT_NE(output.find("quit requested: quitting"), std::string::npos) << output;
  {
    engine::LogCapture log;
    engine::KeyValueStore saved(folder / "data" / "store.json");
    ASSERT_EQ(saved.LastLoadResult(), engine::KeyValueStore::LoadResult::Loaded);
    EXPECT_GE(saved.GetInt(kPlayTimeKey, 0), at - 1) << "the play time up to the quit is saved";
  }
  std::filesystem::remove_all(folder);
}

TEST(QuitRequest, HeadlessTheGamesQuitSavesAndExitsZero) {
  QuitAndCheck("headless", "--headless --frames 1000000000", 20);
}

TEST(WindowCommand, TheGamesQuitClosesTheWindowSavesAndExitsZero) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display for the window";
  QuitAndCheck("window", "--size 270x480", 3);
}

}  // namespace
