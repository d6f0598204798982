// SIGTERM and SIGINT end the game's executable as a quit, headless and in its window: the store is
// saved and the exit status is 0. The window cases need a display (ctest runs them in
// render_gl_tests, under Xvfb when there is none) and skip themselves without one.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace {

constexpr int kTimeoutMs = 60'000;

struct QuitCase {
  int signal;
  const char* name;
  bool window;
};

void PrintTo(const QuitCase& quit, std::ostream* os) { *os << quit.name << (quit.window ? " (window)" : ""); }

class QuitSignalTest : public ::testing::TestWithParam<QuitCase> {
 protected:
  void SetUp() override {
    if (GetParam().window && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
      GTEST_SKIP() << "no display for the window";
    folder = std::filesystem::temp_directory_path() /
             ("salvage-quit-" + std::string(GetParam().name) + (GetParam().window ? "-window-" : "-") +
              std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    if (child > 0) {
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
    }
    if (out >= 0) ::close(out);
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }

  // Starts the executable (headless for far longer than the test lasts, within the range of
  // --frames; or in a small window, which runs until closed), its stdout on a pipe and its stderr in
  // a file.
  void Start() {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const std::string dataDir = (folder / "data").string();
    const std::string errFile = (folder / "stderr.txt").string();
    child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::dup2(pipeEnds[1], STDOUT_FILENO);
      const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (err >= 0) ::dup2(err, STDERR_FILENO);
      ::close(pipeEnds[0]);
      if (GetParam().window)
        ::execl(SALVAGE_APP_BINARY, SALVAGE_APP_BINARY, "--size", "270x480", "--data-dir", dataDir.c_str(),
                static_cast<char*>(nullptr));
      else
        ::execl(SALVAGE_APP_BINARY, SALVAGE_APP_BINARY, "--headless", "--frames", "5000000", "--data-dir",
                dataDir.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(pipeEnds[1]);
    out = pipeEnds[0];
  }

  // Reads stdout until it holds text (true) or the pipe closes or time runs out (false).
  bool ReadUntil(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
    while (output.find(text) == std::string::npos) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd p{out, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
      char buffer[4096];
      const ssize_t got = ::read(out, buffer, sizeof buffer);
      if (got <= 0) return false;
      output.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
  }

  std::string Stderr() const {
    std::ifstream in(folder / "stderr.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // The child's wait status, or -1 when it did not end in time.
  int Wait() {
    for (int waited = 0; waited < kTimeoutMs; waited += 10) {
      int status = 0;
      if (::waitpid(child, &status, WNOHANG) == child) {
        child = -1;
        return status;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }

  std::filesystem::path folder;
  pid_t child = -1;
  int out = -1;
  std::string output;
};

TEST_P(QuitSignalTest, SavesAndExitsZero) {
  Start();
  ASSERT_TRUE(ReadUntil("scene Start:")) << output << Stderr();
  // The boot saved the new profile; take the file away so that only the quit can put it back.
  const std::filesystem::path store = folder / "data" / "store.json";
  ASSERT_TRUE(std::filesystem::exists(store));
  std::filesystem::remove(store);
  std::filesystem::remove(folder / "data" / "store.json.bak");

  ASSERT_EQ(::kill(child, GetParam().signal), 0);
  const int status = Wait();
  ASSERT_NE(status, -1) << "the game did not end after " << GetParam().name;
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ReadUntil(GetParam().window ? "window closed:" : "headless run:");
  EXPECT_NE(output.find(std::string(GetParam().name) + ": quitting"), std::string::npos) << output;

  engine::LogCapture log;
  engine::KeyValueStore saved(store);
  EXPECT_EQ(saved.LastLoadResult(), engine::KeyValueStore::LoadResult::Loaded);
  EXPECT_GT(saved.Size(), 0u);
}

std::string CaseName(const ::testing::TestParamInfo<QuitCase>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalTest,
                         ::testing::Values(QuitCase{SIGTERM, "SIGTERM", false},
                                           QuitCase{SIGINT, "SIGINT", false}),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(WindowSignals, QuitSignalTest,
                         ::testing::Values(QuitCase{SIGTERM, "SIGTERM", true},
                                           QuitCase{SIGINT, "SIGINT", true}),
                         CaseName);

}  // namespace
