// The recording format: what is written reads back exactly, and every damaged line is named.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/Replay.h"

namespace {

using app::PlayerInputEvent;

const char* const kHeader =
    R"({"salvageIslesReplay":1,"build":"t","data":"fnv1a64:00","seed":5,"frameTime":0.0166,"scene":"Start",)"
    R"("ads":"instant","remoteConfig":null,"fromNotification":0,"debug":false,"debugRun":"","debugRunAt":0,)"
    R"("emptyProfile":true,"startUtcTicks":639020736000000000,"utcOffsetMinutes":60})";

bool Parse(const std::string& text, app::Replay& replay, std::string& error) {
  std::istringstream in(text);
  return app::ParseReplay(in, replay, error);
}

// The values are picked to break a lossy writer: extreme integers, fractions without a short
// decimal form, quotes, newlines and NaN. The later part parses shortened copies of the same text
// into the same replay object.
TEST(ReplayFormat, WhatIsWrittenReadsBackExactly) {
  app::ReplayHeader header;
  header.dataFingerprint = "fnv1a64:0123456789abcdef";
  // The largest 64-bit seed does not fit a double, which would round it up to 2^64, so it must be
  // written and read as an integer.
  header.seed = UINT64_MAX;
  header.frameTime = 1.0 / 60.0;
  header.scene = "Demo";
  header.ads = "none";
  // This text holds quotes, a backslash and a real newline at its end. The header must still take
  // up one line, so the newline has to be escaped on writing and restored on reading.
  header.remoteConfig = "{\"a\": \"line\\nbreak\"}\n";
  header.fromNotification = 12;
  header.debugRun = "Services/Rewarded ad";
  header.debugRunAt = 2.5;
  header.emptyProfile = false;
  // At this size neighbouring doubles are 128 apart, so an odd number like this one survives only
  // if it never passes through a double.
  header.startUtcTicks = 639020736123456789;
  header.utcOffsetMinutes = -210;
  // The 1 at the end is the list of missed inputs. It counts from 0, so it marks the second input,
  // the NaN stick, whereas error messages count inputs from 1.
  app::ReplayFrame first{
      0,
      {PlayerInputEvent::Stick({0.1f, -1.0f / 3.0f}), PlayerInputEvent::Stick({std::nanf(""), 0.0f}),
       PlayerInputEvent::Pointer(PlayerInputEvent::Kind::PointerDown, {1e-7f, 3e7f}, -4),
       PlayerInputEvent::Pointer(PlayerInputEvent::Kind::PointerMove, {2.5f, 3.0f}, 1),
       PlayerInputEvent::Pointer(PlayerInputEvent::Kind::PointerUp, {2.5f, 3.0f}, 1)},
      {1}};
  PlayerInputEvent tapWithId = PlayerInputEvent::Tap("Canvas/\"Odd\" name/ü");
  tapWithId.pointerId = 3;
  // This frame is close to the top of the accepted range: the end line below says 1000000000
  // frames, and one more than that is refused in the damaged cases.
  app::ReplayFrame second{
      999999998,
      {PlayerInputEvent::Tap("UIRoot/POPUP_1/Window/ButtonOk"), tapWithId, PlayerInputEvent::Back(),
       PlayerInputEvent::Pause(true), PlayerInputEvent::Focus(false)},
      {}};
  // The blank line after the first frame and the carriage return after the second are deliberate:
  // the reader must accept both.
  const std::string text = app::HeaderLine(header) + "\n" + app::FrameLine(first) + "\n\n" +
                           app::FrameLine(second) + "\r\n" + app::EndLine({1000000000, "fnv1a64:feed"}) +
                           "\n";

  app::Replay replay;
  std::string error;
  ASSERT_TRUE(Parse(text, replay, error)) << error;
  const app::ReplayHeader& h = replay.header;
  EXPECT_EQ(h.dataFingerprint, header.dataFingerprint);
  EXPECT_EQ(h.seed, header.seed);
  EXPECT_EQ(h.frameTime, header.frameTime);
  EXPECT_EQ(h.scene, "Demo");
  EXPECT_EQ(h.ads, "none");
  EXPECT_EQ(h.remoteConfig, header.remoteConfig);
  EXPECT_EQ(h.fromNotification, 12);
  EXPECT_EQ(h.debugRun, header.debugRun);
  EXPECT_EQ(h.debugRunAt, 2.5);
  EXPECT_FALSE(h.emptyProfile);
  EXPECT_EQ(h.startUtcTicks, header.startUtcTicks);
  EXPECT_EQ(h.utcOffsetMinutes, -210);

  ASSERT_EQ(replay.frames.size(), 2u);
  const app::ReplayFrame& a = replay.frames[0];
  ASSERT_EQ(a.inputs.size(), first.inputs.size());
  EXPECT_EQ(a.inputs[0], first.inputs[0]);  // floats exactly, not to a few digits
  // NaN is not equal to itself, so this input is checked on its own and the loop below starts at
  // 2.
  EXPECT_TRUE(std::isnan(a.inputs[1].value.x));
  for (size_t i = 2; i < a.inputs.size(); ++i) EXPECT_EQ(a.inputs[i], first.inputs[i]) << i;
  EXPECT_EQ(a.missed, std::vector<int>{1});
  EXPECT_EQ(replay.frames[1].frame, second.frame);
  EXPECT_EQ(replay.frames[1].inputs, second.inputs);
  ASSERT_TRUE(replay.end);
  EXPECT_EQ(replay.end->frames, 1000000000);
  EXPECT_EQ(replay.end->stateHash, "fnv1a64:feed");

  // A recording cut short (the run was killed) has no end line, and is still readable; a last line
  // that stops half-way is left out.
  ASSERT_TRUE(Parse(app::HeaderLine(header) + "\n" + app::FrameLine(first), replay, error)) << error;
  // The replay object still held an end and two frames from the parse above, so these checks also
  // show that a new parse replaces the old contents.
  EXPECT_FALSE(replay.end);
  EXPECT_FALSE(replay.cutShort);
  EXPECT_EQ(replay.frames.size(), 1u);
  // Twenty characters reach just past the frame number, so the line is not complete JSON.
  const std::string half = app::FrameLine(second).substr(0, 20);
  ASSERT_TRUE(Parse(app::HeaderLine(header) + "\n" + app::FrameLine(first) + "\n" + half, replay, error))
      << error;
  EXPECT_TRUE(replay.cutShort);
  EXPECT_EQ(replay.frames.size(), 1u);
  // ... but only the last one, and only without its newline.
  EXPECT_FALSE(Parse(app::HeaderLine(header) + "\n" + half + "\n", replay, error));
  EXPECT_NE(error.find("line 2: not JSON"), std::string::npos) << error;
}

// Each case pairs a text with the part of the message it must produce. The line number is part of
// that, so a refusal for the right reason at the wrong line fails too.
TEST(ReplayFormat, ADamagedFileIsRefusedNamingTheLineAndWhatIsWrong) {
  const std::string header = kHeader;
  const std::string frame = R"({"frame":3,"inputs":[["back"]]})";
  struct Case {
    std::string text;
    std::string says;
  };
  // Two cases turn on counting. With one input the only valid index in "missed" is 0, so 1 is out
  // of range. A run of 3 frames has frames 0 to 2, so an end of 3 cannot follow an input at frame
  // 3.
  const Case cases[] = {
      {"", "line 1: not a recording (the file is empty)"},
      {"PNG\x89 binary", "line 1: not a recording (not JSON)"},
      {R"({"objects": []})", "line 1: not a recording (its first line has no \"salvageIslesReplay\""},
      {R"({"salvageIslesReplay":2})", "line 1: format version 2: this build reads version 1 only"},
      {R"({"salvageIslesReplay":1,"data":"x"})", "line 1: \"seed\" is missing"},
      {header + "\n" + frame + "\n{\"frame\":4,\n", "line 3: not JSON"},
      {header + "\n" + frame + "\n" + frame, "line 3: frame 3 does not come after frame 3"},
      {header + "\n" + R"({"frame":-1,"inputs":[["back"]]})", "line 2: \"frame\" is out of range"},
      {header + "\n" + R"({"frame":1,"inputs":[]})",
       "line 2: \"inputs\" is missing or not a non-empty array"},
      {header + "\n" + R"({"frame":1,"inputs":[["jump"]]})", "line 2: input 1: unknown kind \"jump\""},
      {header + "\n" + R"({"frame":1,"inputs":[["back"],["stick",1]]})",
       "line 2: input 2: \"stick\" takes 2 values, found 1"},
      {header + "\n" + R"({"frame":1,"inputs":[["stick","1",0]]})", "line 2: input 1 x is not a number"},
      {header + "\n" + R"({"frame":1,"inputs":[["tap",7]]})",
       "line 2: input 1: the button's path is not a string"},
      {header + "\n" + R"({"frame":1,"inputs":[["back"]],"missed":[1]})",
       "line 2: an index in \"missed\" is out of range"},
      {header + "\n" + R"({"frame":1,"inputs":[["back"]],"extra":1})", "line 2: unknown key \"extra\""},
      {header + "\n" + frame + "\n" + R"({"end":3,"stateHash":"h"})",
       "line 3: the end (3 frames) comes before frame 3"},
      {header + "\n" + R"({"end":3})", "line 2: \"stateHash\" is missing"},
      {header + "\n" + R"({"end":1000000001,"stateHash":"h"})", "line 2: \"end\" is out of range"},
      {header + "\n" + R"({"end":3,"stateHash":"h"})" + "\n" + frame, "line 3: a line after the end line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh replay and error for each case keep one case's message from satisfying the next.
    app::Replay replay;
    std::string error;
    EXPECT_FALSE(Parse(c.text, replay, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(ReplayFormat, AnInputScriptSkipsCommentsAndCountsTheirLines) {
  // The second comment is indented, so leading spaces before the # must be accepted as well.
  std::istringstream good(
      "# walk north, then accept\n\n{\"frame\":0,\"inputs\":[[\"stick\",0,1]]}\n"
      "  # and let go\n{\"frame\":60,\"inputs\":[[\"stick\",0,0]]}\n");
  std::vector<app::ReplayFrame> frames;
  std::string error;
  ASSERT_TRUE(app::ParseInputScript(good, frames, error)) << error;
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1].frame, 60);
  EXPECT_EQ(frames[1].inputs[0], PlayerInputEvent::Stick({0.0f, 0.0f}));

  std::istringstream bad(
      "# one\n{\"frame\":0,\"inputs\":[[\"stick\",0,1]]}\n\n{\"frame\":0,\"inputs\":[[\"back\"]]}\n");
  EXPECT_FALSE(app::ParseInputScript(bad, frames, error));
  EXPECT_NE(error.find("line 4: frame 0 does not come after frame 0"), std::string::npos) << error;
}

TEST(ReplayFormat, TheDataFingerprintFollowsEveryFileNameAndByte) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test processes running at the same time out of each other's
  // folder.
  const fs::path dir = fs::temp_directory_path() / ("salvage-fingerprint-" + std::to_string(::getpid()));
  fs::create_directories(dir / "tables");
  // The stream is a temporary that closes at the end of the statement, so the bytes are in the
  // file before the fingerprint reads it.
  std::ofstream(dir / "tables" / "a.json") << "{\"a\": 1}";
  std::ofstream(dir / "b.json") << "[]";
  std::string error;
  const std::string base = app::DataFingerprint(dir, error);
  ASSERT_EQ(base.rfind("fnv1a64:", 0), 0u) << error;
  // The same folder gives the same value again, without which the differences checked below would
  // prove nothing.
  EXPECT_EQ(app::DataFingerprint(dir, error), base);

  // Only a digit changes and the file keeps its length, so a fingerprint made from names and sizes
  // would miss it.
  std::ofstream(dir / "tables" / "a.json") << "{\"a\": 2}";
  const std::string changed = app::DataFingerprint(dir, error);
  EXPECT_NE(changed, base);
  // Here the bytes stay and only a name differs, so the result is compared with the value after
  // the edit, not with the first one.
  fs::rename(dir / "b.json", dir / "c.json");
  EXPECT_NE(app::DataFingerprint(dir, error), changed);

  // Clearing the error first means that the text found below was written by the failing call.
  error.clear();
  EXPECT_EQ(app::DataFingerprint(dir / "missing", error), "");
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  fs::remove_all(dir);
}

}  // namespace
