// Recording a scripted session with the executable and replaying it: the same end state every time,
// and a clear refusal for a recording this build cannot replay exactly.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/GameRun.h"

namespace {

namespace fs = std::filesystem;
using testing_app::GameRun;
using testing_app::RunGame;

// Agree to the terms on the first start, walk about, stop, and press back on the gameplay screen.
const char* const kScript = R"(# a first start, by hand
{"frame":118,"inputs":[["tap","UICanvasController/TERMS_OF_USE_1/Window/ButtonAgree"]]}
{"frame":130,"inputs":[["stick",0,1]]}
{"frame":220,"inputs":[["stick",0.70710677,-0.70710677]]}
{"frame":300,"inputs":[["stick",-1,0.25]]}
{"frame":400,"inputs":[["stick",0,0],["back"]]}
)";
constexpr const char* kSeconds = "8";

std::string StateHash(const std::string& output) {
  const std::string key = "state hash: ";
  const size_t at = output.rfind(key);
  if (at == std::string::npos) return {};
  return output.substr(at + key.size(), output.find('\n', at) - at - key.size());
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

std::string Quote(const fs::path& path) { return "'" + path.string() + "'"; }

class ReplayCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() /
          ("salvage-replay-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "walk.jsonl") << kScript;
  }
  void TearDown() override { fs::remove_all(dir); }

  // A scripted run from an empty profile in `save`, recorded into `file`.
  GameRun Record(const fs::path& file, const fs::path& save, bool withScript = true) {
    return RunGame("--headless --seconds " + std::string(kSeconds) + " --seed 42 --data-dir " + Quote(save) +
                   (withScript ? " --inputs " + Quote(dir / "walk.jsonl") : std::string()) + " --record " +
                   Quote(file));
  }

  fs::path dir;
};

TEST_F(ReplayCommand, AScriptedRecordingReplaysToItsHashEveryTime) {
  const GameRun recorded = Record(dir / "run.jsonl", dir / "save");
  ASSERT_EQ(recorded.status, 0) << recorded.output;
  const std::string hash = StateHash(recorded.output);
  ASSERT_EQ(hash.rfind("fnv1a64:", 0), 0u) << recorded.output;
  const std::string file = ReadAll(dir / "run.jsonl");
  // Every input reached something: the terms screen took the tap, the gameplay screen the back key.
  EXPECT_EQ(file.find("missed"), std::string::npos) << file;
  EXPECT_NE(file.find("\"stateHash\":\"" + hash + "\""), std::string::npos) << file;

  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const GameRun replay = RunGame("--replay " + Quote(dir / "run.jsonl"));
    EXPECT_EQ(replay.status, 0) << replay.output;
    EXPECT_EQ(StateHash(replay.output), hash) << replay.output;
    EXPECT_NE(replay.output.find("replay matches the recording (480 frames)"), std::string::npos)
        << replay.output;
  }

  // The inputs made a difference: the same run without them ends elsewhere.
  const GameRun idle = Record(dir / "idle.jsonl", dir / "idle-save", false);
  ASSERT_EQ(idle.status, 0) << idle.output;
  EXPECT_NE(StateHash(idle.output), hash);

  // A recording whose end no longer matches says so, with status 1.
  std::string tampered = file;
  tampered.replace(tampered.find(hash), hash.size(), "fnv1a64:0000000000000000");
  std::ofstream(dir / "tampered.jsonl") << tampered;
  const GameRun differs = RunGame("--replay " + Quote(dir / "tampered.jsonl"));
  EXPECT_EQ(differs.status, 1) << differs.output;
  EXPECT_NE(differs.output.find("replay differs from the recording: state hash " + hash +
                                ", recorded fnv1a64:0000000000000000"),
            std::string::npos)
      << differs.output;

  // An input that lands differently than when it was recorded is named with its frame.
  std::string moved = file;
  moved.replace(moved.find("ButtonAgree"), 11, "ButtonGone");
  std::ofstream(dir / "moved.jsonl") << moved;
  const GameRun diverged = RunGame("--replay " + Quote(dir / "moved.jsonl"));
  EXPECT_EQ(diverged.status, 1) << diverged.output;
  EXPECT_NE(diverged.output.find("first difference seen at frame 118: input 1 "
                                 "([\"tap\",\"UICanvasController/TERMS_OF_USE_1/Window/ButtonGone\"]) "
                                 "reached nothing here but something in the recording"),
            std::string::npos)
      << diverged.output;
}

TEST_F(ReplayCommand, ARecordingThisBuildCannotReplayExactlyIsRefused) {
  ASSERT_EQ(Record(dir / "run.jsonl", dir / "save").status, 0);

  // The same data with one file changed: refused, named, and replayable on request.
  fs::copy(SALVAGE_DATA_DIR, dir / "data", fs::copy_options::recursive);
  std::ofstream(dir / "data" / "config" / "services.json", std::ios::app) << "\n";
  const GameRun refused =
      RunGame("--replay " + Quote(dir / "run.jsonl") + " --assets " + Quote(dir / "data"));
  EXPECT_EQ(refused.status, 2) << refused.output;
  EXPECT_NE(refused.output.find("was recorded on other game data"), std::string::npos) << refused.output;
  EXPECT_NE(refused.output.find("--force replays it anyway"), std::string::npos) << refused.output;
  EXPECT_EQ(refused.output.find("state hash"), std::string::npos) << refused.output;
  const GameRun forced =
      RunGame("--replay " + Quote(dir / "run.jsonl") + " --assets " + Quote(dir / "data") + " --force");
  EXPECT_EQ(forced.status, 0) << forced.output;  // a blank line changes nothing the game does
  EXPECT_NE(forced.output.find("replay matches the recording"), std::string::npos) << forced.output;

  // Recorded on the save the first run left: not replayable from an empty profile.
  ASSERT_EQ(Record(dir / "again.jsonl", dir / "save").status, 0);
  const GameRun existing = RunGame("--replay " + Quote(dir / "again.jsonl"));
  EXPECT_EQ(existing.status, 2) << existing.output;
  EXPECT_NE(existing.output.find("was recorded on an existing profile; give --data-dir"), std::string::npos)
      << existing.output;

  // Damaged or missing files.
  std::string file = ReadAll(dir / "run.jsonl");
  file.insert(file.find("\n{\"frame\":130") + 1, "{\"frame\":120,\"inputs\":[[\"stick\",0]]}\n");
  std::ofstream(dir / "damaged.jsonl") << file;
  const GameRun damaged = RunGame("--replay " + Quote(dir / "damaged.jsonl"));
  EXPECT_EQ(damaged.status, 2) << damaged.output;
  EXPECT_NE(damaged.output.find("damaged.jsonl, line 3: input 1: \"stick\" takes 2 values, found 1"),
            std::string::npos)
      << damaged.output;
  const GameRun missing = RunGame("--replay " + Quote(dir / "none.jsonl"));
  EXPECT_EQ(missing.status, 2) << missing.output;
  EXPECT_NE(missing.output.find("--replay: cannot read"), std::string::npos) << missing.output;
  const GameRun badScript = RunGame("--headless --inputs " + Quote(dir / "damaged.jsonl"));
  EXPECT_EQ(badScript.status, 2) << badScript.output;
  EXPECT_NE(badScript.output.find("line 1: expected a frame line"), std::string::npos) << badScript.output;
}

}  // namespace
