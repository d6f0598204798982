// Headless fast-forward (--frame-time 0.1): a run at ten frames a game second is reproduced
// exactly by its seed, the same as a run at the default step.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/StateDump.h"

namespace {

// The world's state dump after `seconds` of a new game at `frameTime`, on an empty profile.
std::string PlayAndDump(uint64_t seed, double frameTime, double seconds) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("salvage-fastforward-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
  std::filesystem::remove_all(folder);
  std::string dump;
  {
    app::RunOptions options;
    options.seed = seed;
    options.frameTime = frameTime;
    options.ads = "none";  // the simulated ads load on the wall clock
    options.dataDir = folder;
    options.assetDir = SALVAGE_DATA_DIR;
    app::GameSession session(options);
    std::string error;
    EXPECT_TRUE(session.LoadScene("Start", error)) << error;
    const auto frames = static_cast<int>(seconds / frameTime);
    for (int i = 0; i < frames; ++i) session.world().Step(frameTime);
    dump = engine::DumpWorld(session.world()).dump();
    session.Quit();
  }
  std::filesystem::remove_all(folder);
  return dump;
}

TEST(FastForward, TheSameSeedGivesTheSameWorldAtTheCoarseStep) {
  engine::LogCapture log;
  const std::string first = PlayAndDump(7, 0.1, 90.0);
  const std::string second = PlayAndDump(7, 0.1, 90.0);
  ASSERT_FALSE(first.empty());
  if (first != second) {
    size_t at = 0;
    while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
    const size_t from = at > 200 ? at - 200 : 0;
    ADD_FAILURE() << "two runs of seed 7 at 0.1 s a frame differ at byte " << at << ":\n"
                  << first.substr(from, 400) << "\n---\n"
                  << second.substr(from, 400);
  }
  EXPECT_FALSE(first == PlayAndDump(8, 0.1, 90.0)) << "another seed plays another game";
}

}  // namespace
