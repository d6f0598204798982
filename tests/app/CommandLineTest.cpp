/*
 * Checks how command-line arguments become a launch, a refusal or the help text. Each test builds
 * its arguments through Parse and reads the returned app::CommandLine: `run` says whether to
 * start, `launch` holds the settings, and `error` or `out` the text to print. Refusals are driven
 * by one table of arguments and expected phrases, while accepted values are compared field by
 * field. No game is started, so the tests cover parsing and the rules between flags only.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

// The default assets folder given to every parse; DefaultsAndModes expects it back when --assets
// is absent.
const std::filesystem::path kAssets = "/opt/salvage/data";

// The program name goes in front as argv[0]. It must be inserted before the pointers are
// collected, since growing the vector moves its strings; args then outlives the call that reads
// them.
app::CommandLine Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "salvage-isles");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  return app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), kAssets);
}

// Joins the arguments with spaces to label a failing table row; an empty argument shows only as a
// space.
std::string Joined(const std::vector<std::string>& args) {
  std::string s;
  for (const std::string& a : args) s += (s.empty() ? "" : " ") + a;
  return s;
}

// The longest run of digits in a text: a range printed as 1.79769e+308 in full would be 309.
size_t LongestDigitRun(const std::string& text) {
  size_t best = 0, run = 0;
  for (char c : text) {
    // Any other character ends the run, so "0 to 10000000" counts 8.
    run = (c >= '0' && c <= '9') ? run + 1 : 0;
    best = std::max(best, run);
  }
  return best;
}

// One refused command line. The phrase is searched for inside the error, so a row may give just
// the part that matters to it.
struct BadFlag {
  std::vector<std::string> args;
  std::string mustSay;  // the flag, the value as typed and the range, in one phrase
};

// Many of the numbers here are ones the C conversion functions would take in whole or in part: "
// 5", "0x10", "inf", "+5" and the 12 of "12abc". The rows therefore pin down a stricter syntax as
// well as the ranges. Other rows cover flags that need or exclude one another.
TEST(CommandLine, EveryBadValueIsRefusedWithTheFlagTheValueAndAReadableRange) {
  // Ranges are mostly probed one step outside, such as 1000000001 frames or a width of 0. The
  // --seeds row checks a sum: 3 seeds from 18446744073709551614 would need 18446744073709551616 as
  // the third, one more than 64 bits hold.
  const BadFlag cases[] = {
      {{"--headless", "--seconds", "1e20"},
       "--seconds: expected game seconds from 0 to 10000000, found \"1e20\""},
      {{"--headless", "--seconds", "nan"},
       "--seconds: expected game seconds from 0 to 10000000, found \"nan\""},
      {{"--headless", "--seconds", "inf"}, "found \"inf\""},
      {{"--headless", "--seconds", "1e400"}, "found \"1e400\""},
      {{"--headless", "--seconds", "-1"},
       "--seconds: expected game seconds from 0 to 10000000, found \"-1\""},
      {{"--headless", "--seconds", "10s"}, "found \"10s\""},
      {{"--headless", "--seconds", "0x10"}, "found \"0x10\""},
      {{"--headless", "--seconds", " 5"}, "found \" 5\""},
      {{"--headless", "--frames", "-1"},
       "--frames: expected a whole number of frames from 0 to 1000000000, found \"-1\""},
      {{"--headless", "--frames", "1.5"}, "found \"1.5\""},
      {{"--headless", "--frames", "1000000001"}, "found \"1000000001\""},
      {{"--headless", "--frames", "99999999999999999999999"}, "found \"99999999999999999999999\""},
      {{"--headless", "--frame-time", "0.5"},
       "--frame-time: expected seconds a frame from 0.001 to 0.1, found \"0.5\""},
      {{"--headless", "--frame-time", "0"}, "found \"0\""},
      {{"--headless", "--frame-time", "1/10"}, "found \"1/10\""},
      {{"--frame-time", "0.1"}, "--frame-time requires --headless"},
      {{"--seed", "-1"}, "--seed: expected a whole number from 0 to 18446744073709551615, found \"-1\""},
      {{"--seed", "18446744073709551616"}, "found \"18446744073709551616\""},
      {{"--seed", "+5"}, "found \"+5\""},
      {{"--seed", "12abc"}, "found \"12abc\""},
      {{"--screenshot", "a.png", "--at-seconds", "3601"},
       "--at-seconds: expected game seconds from 0 to 3600, found \"3601\""},
      {{"--screenshot", "a.png", "--at-seconds", "nan"}, "found \"nan\""},
      {{"--size", "0x960"},
       "--size: expected WIDTHxHEIGHT, each from 1 to 16384 (e.g. 540x960), found \"0x960\""},
      {{"--size", "540x16385"}, "found \"540x16385\""},
      {{"--size", "540x"}, "found \"540x\""},
      {{"--size", "540x960x2"}, "found \"540x960x2\""},
      {{"--size", "-540x960"}, "found \"-540x960\""},
      {{"--data-dir", ""}, "--data-dir: expected a folder, found an empty value"},
      {{"--assets", ""}, "--assets: expected a folder, found an empty value"},
      {{"--screenshot", ""}, "--screenshot: expected a file name ending in .png, found an empty value"},
      {{"--data-dir="}, "--data-dir: "},
      {{"--no-such-flag"}, "--no-such-flag"},
      {{"--headless", "--fullscreen"}, "--headless excludes --fullscreen"},
      {{"--ads", "sometimes"}, "--ads: expected simulated, instant or none, found \"sometimes\""},
      {{"--remote-config", "no/such/file.json"}, "--remote-config: \"no/such/file.json\" is not a file"},
      {{"--from-notification", "0"}, "--from-notification: expected a notification id from 1 to 2147483647"},
      {{"--from-notification", "2147483648"}, "found \"2147483648\""},
      {{"--debug-run", "Rewarded ad"}, "--debug-run: expected \"Container/Option\""},
      {{"--debug-run-at", "2"}, "--debug-run-at requires --debug-run"},
      {{"--record", "run.jsonl"}, "--record requires --headless"},
      {{"--inputs", "walk.jsonl"}, "--inputs requires --headless"},
      {{"--headless", "--record", ""}, "--record: expected a file name, found an empty value"},
      {{"--replay", ""}, "--replay: expected a recording, found an empty value"},
      {{"--force"}, "--force requires --replay"},
      {{"--replay", "run.jsonl", "--seed", "3"}, "--seed excludes --replay"},
      {{"--replay", "run.jsonl", "--headless", "--seconds", "3"}, "--seconds excludes --replay"},
      {{"--replay", "run.jsonl", "--ads", "none"}, "--ads excludes --replay"},
      {{"--replay", "run.jsonl", "--debug"}, "--debug cannot be used with --replay"},
      {{"--replay", "/tmp"}, "--replay: \"/tmp\" is a folder"},
      {{"--headless", "--state-dump", "end.json"}, "--state-dump needs --record or --replay"},
      {{"--autoplay"}, "--autoplay requires --headless"},
      {{"--headless", "--minutes", "5"}, "--minutes requires --autoplay"},
      {{"--headless", "--autoplay", "--seconds", "5"}, "--seconds excludes --autoplay"},
      {{"--headless", "--autoplay", "--minutes", "nan"},
       "--minutes: expected game minutes from 0 to 100000, found \"nan\""},
      {{"--headless", "--autoplay", "--minutes", "100001"}, "found \"100001\""},
      {{"--headless", "--autoplay", "--seeds", "0"},
       "--seeds: expected a whole number from 1 to 1000, found \"0\""},
      {{"--headless", "--autoplay", "--seeds", "3", "--seed", "18446744073709551614"},
       "--seeds: 3 seeds from --seed 18446744073709551614 go past the largest seed"},
      {{"--headless", "--autoplay", "--report", ""}, "--report: expected a folder, found an empty value"},
  };
  for (const BadFlag& c : cases) {
    // The checks below do not stop the loop, so the trace is what tells which row failed.
    SCOPED_TRACE(Joined(c.args));
    const app::CommandLine r = Parse(c.args);
    EXPECT_FALSE(r.run);
    // Status 2 marks a usage error; --help also leaves `run` false but exits with 0.
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_NE(r.error.find(c.mustSay), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("salvage-isles --help"), std::string::npos);
    // The longest number typed in the table has 23 digits and is quoted back in full. A limit
    // written out from a huge double would exceed that.
    EXPECT_LE(LongestDigitRun(r.error), 23u) << r.error;
  }
}

TEST(CommandLine, AVeryLongValueIsShownCutShort) {
  // All digits, so the value is well formed and only its size is wrong. An error under 300
  // characters cannot contain all 400 of them, and the message must give the true length instead.
  const std::string huge(400, '9');
  const app::CommandLine r = Parse({"--headless", "--seconds", huge});
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_LT(r.error.size(), 300u);
  EXPECT_NE(r.error.find("(400 characters)"), std::string::npos) << r.error;
}

TEST(CommandLine, ValuesAtTheEdgesOfTheirRangesAreTakenExactly) {
  // The upper ends are inclusive. The seed also shows that it is not read through a double, whose
  // 53 bits of precision would round 18446744073709551615 up to 2^64.
  app::CommandLine r = Parse({"--headless", "--seconds", "10000000", "--seed", "18446744073709551615"});
  ASSERT_TRUE(r.run) << r.error;
  EXPECT_EQ(r.launch.mode, app::Launch::Mode::Headless);
  EXPECT_EQ(r.launch.run.seconds, 1e7);
  EXPECT_EQ(r.launch.run.seed, UINT64_MAX);

  // Zero is a real value for both flags and must not be taken as "not given".
  r = Parse({"--headless", "--frames", "0", "--seed", "0"});
  ASSERT_TRUE(r.run) << r.error;
  EXPECT_EQ(r.launch.run.frames, 0);
  EXPECT_EQ(r.launch.run.seed, 0u);

  // Exponents are allowed for seconds. 0.25 is exact in binary, so plain equality holds; the frame
  // time not given here stays at a sixtieth of a second.
  r = Parse({"--headless", "--seconds", "2.5e-1"});
  ASSERT_TRUE(r.run) << r.error;
  EXPECT_EQ(r.launch.run.seconds, 0.25);
  EXPECT_EQ(r.launch.run.frameTime, 1.0 / 60.0);

  // Both ends of the frame-time range, 0.1 and 0.001, are accepted and must equal the literals
  // exactly.
  r = Parse({"--headless", "--frame-time", "0.1"});
  ASSERT_TRUE(r.run) << r.error;
  EXPECT_EQ(r.launch.run.frameTime, 0.1);
  r = Parse({"--headless", "--frame-time", "0.001"});
  ASSERT_TRUE(r.run) << r.error;
  EXPECT_EQ(r.launch.run.frameTime, 0.001);

  // Takes both ends of the size range at once, and a capital X as the separator.
  r = Parse({"--screenshot", "shot.png", "--at-seconds", "0", "--size", "1X16384"});
  ASSERT_TRUE(r.run) << r.error;
  EXPECT_EQ(r.launch.mode, app::Launch::Mode::Screenshot);
  EXPECT_EQ(r.launch.shot.atSeconds, 0.0);
  EXPECT_EQ(r.launch.shot.width, 1);
  EXPECT_EQ(r.launch.shot.height, 16384);
}

TEST(CommandLine, ServiceFlagsReachTheRun) {
  // Without flags the ads are simulated and the debug options are off, so the values checked next
  // can only come from the flags.
  app::CommandLine r = Parse({});
  EXPECT_EQ(r.launch.run.ads, "simulated");
  EXPECT_FALSE(r.launch.run.debug);
  // The --debug-run value has the slash between container and option that the refused "Rewarded
  // ad" lacks; the space inside the option name is kept.
  r = Parse({"--headless", "--ads", "none", "--from-notification", "1000", "--debug", "--debug-run",
             "Services/Rewarded ad", "--debug-run-at", "2.5"});
  ASSERT_TRUE(r.run) << r.error;
  EXPECT_EQ(r.launch.run.ads, "none");
  EXPECT_EQ(r.launch.run.fromNotification, 1000);
  EXPECT_TRUE(r.launch.run.debug);
  EXPECT_EQ(r.launch.run.debugRun, "Services/Rewarded ad");
  EXPECT_EQ(r.launch.run.debugRunAt, 2.5);
}

TEST(CommandLine, AutoplayFlagsReachTheBotAndItsAdsAreInstantUnlessAsked) {
  // Autoplay with no --ads, so the switch from the usual "simulated" to "instant" shows below.
  app::CommandLine r = Parse(
      {"--headless", "--autoplay", "--minutes", "2.5", "--seed", "7", "--seeds", "3", "--report", "out"});
  ASSERT_TRUE(r.run) << r.error;
  EXPECT_TRUE(r.launch.autoplay.on);
  EXPECT_EQ(r.launch.autoplay.minutes, 2.5);
  EXPECT_EQ(r.launch.autoplay.seeds, 3u);
  EXPECT_EQ(r.launch.run.seed, 7u);
  EXPECT_EQ(r.launch.autoplay.reportDir, "out");
  EXPECT_EQ(r.launch.run.ads, "instant");
  // 2.5 minutes are 150 game seconds, and the run's limit must lie beyond that. The headless
  // default of 10 seconds would end the bot early.
  EXPECT_GT(r.launch.run.seconds, 150.0) << "the runner's own limit does not cut the bot short";

  // An --ads value given by the user wins over autoplay's "instant". The same call shows the
  // defaults of 10 minutes and one seed.
  r = Parse({"--headless", "--autoplay", "--ads", "none"});
  ASSERT_TRUE(r.run) << r.error;
  EXPECT_EQ(r.launch.run.ads, "none");
  EXPECT_EQ(r.launch.autoplay.minutes, 10.0);
  EXPECT_EQ(r.launch.autoplay.seeds, 1u);
  EXPECT_FALSE(Parse({"--headless"}).launch.autoplay.on);
}

TEST(CommandLine, DefaultsAndModes) {
  app::CommandLine r = Parse({});
  ASSERT_TRUE(r.run);
  EXPECT_EQ(r.launch.mode, app::Launch::Mode::Window);
  // A negative length stands for no limit, which keeps it apart from --seconds 0.
  EXPECT_LT(r.launch.run.seconds, 0.0);  // until the window closes
  EXPECT_EQ(r.launch.run.assetDir, kAssets);
  EXPECT_TRUE(r.launch.run.dataDir.empty());  // the caller's default save folder
  EXPECT_EQ(r.launch.run.scene, "Start");

  // Headless has no window to close, so its default length is 10 seconds instead of unlimited.
  r = Parse({"--headless", "--data-dir", "mydata", "--assets", "their/data", "--scene", "Demo"});
  ASSERT_TRUE(r.run);
  EXPECT_EQ(r.launch.run.seconds, 10.0);
  EXPECT_EQ(r.launch.run.dataDir, "mydata");  // relative: resolved from where the game runs
  EXPECT_EQ(r.launch.run.assetDir, "their/data");
  EXPECT_EQ(r.launch.run.scene, "Demo");

  // --seconds also works with a window, unlike --frame-time, which the table above shows refused
  // without --headless.
  r = Parse({"--size", "320x568", "--fullscreen", "--seconds", "1"});
  ASSERT_TRUE(r.run);
  EXPECT_EQ(r.launch.window.width, 320);
  EXPECT_EQ(r.launch.window.height, 568);
  EXPECT_TRUE(r.launch.window.fullscreen);
  EXPECT_EQ(r.launch.run.seconds, 1.0);

  // A replay is headless whether or not it says so; a recording keeps the run's own options.
  r = Parse({"--replay", "run.jsonl", "--data-dir", "save", "--force"});
  // The recording named here need not exist for parsing to succeed, whereas a folder in its place
  // is refused in the table above.
  ASSERT_TRUE(r.run) << r.error;
  EXPECT_EQ(r.launch.mode, app::Launch::Mode::Headless);
  EXPECT_EQ(r.launch.replay, "run.jsonl");
  EXPECT_TRUE(r.launch.force);
  EXPECT_EQ(r.launch.run.dataDir, "save");
  r = Parse({"--headless", "--seed", "7", "--inputs", "walk.jsonl", "--record", "run.jsonl"});
  ASSERT_TRUE(r.run) << r.error;
  EXPECT_EQ(r.launch.record, "run.jsonl");
  EXPECT_EQ(r.launch.inputs, "walk.jsonl");
  EXPECT_EQ(r.launch.run.seed, 7u);

  // Help is not an error: `run` is false so nothing starts, the status is 0 and the text is in
  // `out`.
  r = Parse({"--help"});
  EXPECT_FALSE(r.run);
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_NE(r.out.find("--seconds"), std::string::npos);
  // Twenty digits is the length of the largest seed, 18446744073709551615, so the help may print
  // that range but nothing longer.
  EXPECT_LE(LongestDigitRun(r.out), 20u);
}

}  // namespace
