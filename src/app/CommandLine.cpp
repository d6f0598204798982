/*
 * Turns argv into a CommandLine: either a Launch to run, or a text and an exit status to stop
 * with. The flags are declared to a CLI11 parser, which enforces nearly all the rules on which
 * flags need or exclude each other. Their values arrive as text, are checked one after another by
 * the strict readers and are stored in result.launch; the first wrong one ends the work through
 * the fail lambda. Last, one of three modes is filled in: headless (replays included), screenshot
 * or window. Paths are looked up in the file system, but no file is opened here.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

#include <CLI/CLI.hpp>

#include "game/GameInfo.h"

namespace app {

namespace {

// A bound as a person writes it: 86400, 0.5, 18446744073709551615.
std::string Readable(double value) {
  // Ten significant digits take at most 17 characters (sign, point, ten digits and an exponent
  // such as e+308), so 32 bytes hold any double.
  char buffer[32];
  std::snprintf(buffer, sizeof(buffer), "%.10g", value);
  return buffer;
}

// What the person typed, cut short when it is very long so that the message stays readable.
std::string Quoted(std::string_view text) {
  constexpr size_t kShown = 40;
  // A text of 40 bytes is still shown whole. One of 41 shows its first 40, then the dots and "(41
  // characters)"; the count is in bytes.
  if (text.size() <= kShown) return "\"" + std::string(text) + "\"";
  return "\"" + std::string(text.substr(0, kShown)) + "...\" (" + std::to_string(text.size()) +
         " characters)";
}

// Gives the messages for wrong values one shape, for example: --ads: expected simulated, instant
// or none, found "fast".
std::string Expected(std::string_view flag, const std::string& what, std::string_view found) {
  return std::string(flag) + ": expected " + what + ", found " + Quoted(found);
}

// Refuses the empty text, signs, spaces and points, so a number reader that calls this first sees
// plain decimal digits only.
bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

// Reads an unsigned decimal within min and max, both included. On refusal value keeps what it
// held, so a caller's default survives. Leading zeros are accepted: "007" reads as 7.
bool ParseWholeNumber(std::string_view text, uint64_t min, uint64_t max, uint64_t& value) {
  if (!AllDigits(text)) return false;
  uint64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // After AllDigits the conversion can only fail by overflow: 18446744073709551616, one past the
  // largest uint64_t, is reported as out of range instead of wrapping to 0.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if (v < min || v > max) return false;
  value = v;
  return true;
}

// Reads a decimal such as "2", ".5" or "1e3" within min and max, both included. Like
// ParseWholeNumber, it writes value only on success.
bool ParseSeconds(std::string_view text, double min, double max, double& value) {
  // Digits, an optional fraction and exponent; from_chars alone would also take "inf" and "nan".
  if (text.empty()) return false;
  // Looks at the first character after an optional minus. "-.5" passes this step with '.', while a
  // lone "-" yields the NUL and "-inf" yields 'i', both refused. A leading plus is refused as
  // well.
  const char first = text[0] == '-' ? (text.size() > 1 ? text[1] : '\0') : text[0];
  if (!(first >= '0' && first <= '9') && first != '.') return false;
  double v = 0.0;
  const auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
  // The whole text must be consumed: "1.5s" stops at the 's' and is refused. "1e400" is too large
  // for a double and comes back with an error code.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
  // Negative zero is not less than 0.0, so "-0" passes a minimum of 0 and reaches the next line.
  if (v < min || v > max) return false;
  value = v + 0.0;  // -0 reads as 0
  return true;
}

// Splits at the first x or X and reads each side as a whole number: "540x960" gives 540 and 960.
// In "540x960x2" the second side is "960x2", which is not all digits, so the text is refused.
bool ParseSize(std::string_view text, int& width, int& height) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  uint64_t w = 0, h = 0;
  const auto side = static_cast<uint64_t>(FlagLimits::kMaxSizeSide);
  if (!ParseWholeNumber(text.substr(0, x), 1, side, w) || !ParseWholeNumber(text.substr(x + 1), 1, side, h))
    return false;
  // Written only once both sides have passed, so a bad height never leaves a new width behind.
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// Works in a fixed order: declare flags and their rules, parse, check each value, then choose the
// mode. result.run becomes true only after the last check that can fail, so a refused command line
// is never marked as one to run.
CommandLine ParseCommandLine(int argc, const char* const* argv,
                             const std::filesystem::path& defaultAssetDir) {
  CommandLine result;
  Launch& launch = result.launch;
  CLI::App cli{std::string(game::GameInfo::Title()) + " " + game::GameInfo::Version()};
  cli.set_version_flag("--version", game::GameInfo::Version());
  // Numbers and paths are taken as text and read below, strictly, so that every wrong value gets
  // a message naming the flag, the value and what would have been right.
  std::string frames, seconds, seed, atSeconds, size, frameTime;
  std::string dataDir, assetDir, screenshot, scene;
  bool headless = false;
  bool fullscreen = false;
  // One text serves both the help and the error message, so the range a person reads is the same
  // in both places.
  const std::string secondsRange = "from 0 to " + Readable(FlagLimits::kMaxSeconds);
  auto* headlessOpt =
      cli.add_flag("--headless", headless, "Run without a window at a fixed step (1/60 s, or --frame-time)");
  auto* framesOpt = cli.add_option(
      "--frames", frames, "Stop after N frames (0 to " + std::to_string(FlagLimits::kMaxFrames) + ")");
  auto* secondsOpt =
      cli.add_option("--seconds", seconds, "Stop after S seconds of game time (" + secondsRange + ")");
  // In CLI11 excludes works in both directions, so stating it on one of the two flags is enough.
  // needs works one way: --frame-time needs --headless, but not the reverse.
  framesOpt->excludes(secondsOpt);
  const std::string frameTimeRange =
      "from " + Readable(FlagLimits::kMinFrameTime) + " to " + Readable(FlagLimits::kMaxFrameTime);
  auto* frameTimeOpt = cli.add_option("--frame-time", frameTime,
                                      "Game seconds of one headless frame (default 1/60; " + frameTimeRange +
                                          "; 0.1 fast-forwards, physics keeps its fixed step)");
  frameTimeOpt->needs(headlessOpt);
  auto* seedOpt =
      cli.add_option("--seed", seed,
                     "Seed of the engine's random source (a run is reproduced by its seed; 0 to " +
                         std::to_string(FlagLimits::kMaxSeed) + ")");
  auto* dataDirOpt =
      cli.add_option("--data-dir", dataDir,
                     "Folder of the save file and of F12 screenshots (default $XDG_DATA_HOME/salvage-isles)");
  auto* assetOpt = cli.add_option("--assets", assetDir, "The game's data folder (scenes, tables, sounds)");
  auto* sceneOpt = cli.add_option(
      "--scene", scene, "Scene to run (default: Start, the game; Demo and FrontEndDemo show the engine)");
  auto* shotOpt =
      cli.add_option("--screenshot", screenshot,
                     "Run on a fixed step for --at-seconds game seconds, write the frame to this PNG, exit");
  auto* atOpt = cli.add_option(
      "--at-seconds", atSeconds,
      "Game time of the --screenshot (default 3; 0 to " + Readable(FlagLimits::kMaxAtSeconds) + ")");
  auto* sizeOpt =
      cli.add_option("--size", size,
                     "Pixels of the --screenshot, or screen units of the window: WxH (each 1 to " +
                         std::to_string(FlagLimits::kMaxSizeSide) + ")");
  auto* fullOpt = cli.add_flag("--fullscreen", fullscreen, "Start the window fullscreen (F11 toggles)");
  // The outside services (local stand-ins).
  std::string ads, remoteConfig, fromNotification, debugRun, debugRunAt;
  bool debug = false;
  auto* adsOpt = cli.add_option(
      "--ads", ads,
      "Ads: simulated (default: sponsor cards), instant (ready and done at once), none (never load)");
  auto* remoteOpt =
      cli.add_option("--remote-config", remoteConfig, "JSON file of remote configuration values");
  auto* notificationOpt =
      cli.add_option("--from-notification", fromNotification,
                     "Launch as if opened from the notification with this id (1 to 2147483647)");
  cli.add_flag("--debug", debug, "Offer the debug options panel (F1)");
  auto* debugRunOpt = cli.add_option("--debug-run", debugRun,
                                     "Run a debug panel action, \"Container/Option\" (e.g. "
                                     "\"Services/Rewarded ad\"; \"Debug/Open panel\" opens the panel)");
  auto* debugRunAtOpt = cli.add_option(
      "--debug-run-at", debugRunAt,
      "Game time of the --debug-run (default 0; 0 to " + Readable(FlagLimits::kMaxAtSeconds) + ")");
  debugRunAtOpt->needs(debugRunOpt);
  // Recordings and replays (headless).
  std::string record, replay, inputs, stateDump;
  bool force = false;
  auto* recordOpt = cli.add_option(
      "--record", record, "Record the headless run's inputs into this file (replay it with --replay)");
  auto* replayOpt = cli.add_option(
      "--replay", replay,
      "Play a recording back headless (its seed and options; an empty profile in a temporary folder "
      "unless --data-dir) and check that it ends in the recorded state");
  auto* inputsOpt =
      cli.add_option("--inputs", inputs, "Feed the headless run this input script (frame lines)");
  auto* forceOpt = cli.add_flag("--force", force, "Replay a recording made on other game data anyway");
  auto* dumpOpt =
      cli.add_option("--state-dump", stateDump,
                     "With --record or --replay: write the end state the hash is taken over to this file");
  recordOpt->needs(headlessOpt);
  inputsOpt->needs(headlessOpt);
  forceOpt->needs(replayOpt);
  // A replay runs with what its recording says.
  for (CLI::Option* o : {recordOpt, inputsOpt, framesOpt, secondsOpt, seedOpt, sceneOpt, shotOpt, sizeOpt,
                         fullOpt, adsOpt, remoteOpt, notificationOpt, debugRunOpt})
    replayOpt->excludes(o);
  // The autoplay bot.
  std::string minutes, seeds, reportDir;
  bool autoplay = false;
  auto* autoplayOpt =
      cli.add_flag("--autoplay", autoplay,
                   "With --headless: the bot plays from an empty profile (ads instant unless --ads)");
  auto* minutesOpt = cli.add_option(
      "--minutes", minutes,
      "Game minutes the --autoplay plays (default 10; 0 to " + Readable(FlagLimits::kMaxMinutes) + ")");
  auto* seedsOpt =
      cli.add_option("--seeds", seeds,
                     "--autoplay runs this many seeds, --seed and up, and writes their spread (1 to " +
                         std::to_string(FlagLimits::kMaxSeeds) + ")");
  auto* reportOpt =
      cli.add_option("--report", reportDir, "Folder for the --autoplay report (JSON per seed, spread.json)");
  minutesOpt->needs(autoplayOpt);
  seedsOpt->needs(autoplayOpt);
  reportOpt->needs(autoplayOpt);
  // Each call returns the option it was made on, so the whole chain describes --autoplay. With
  // --frames and --seconds shut out, its length comes from --minutes alone.
  autoplayOpt->needs(headlessOpt)->excludes(framesOpt)->excludes(secondsOpt);
  // The bot is a run of its own: not a replay, nor fed a script (its runs are not recorded yet).
  autoplayOpt->excludes(replayOpt)->excludes(inputsOpt)->excludes(recordOpt);
  shotOpt->excludes(headlessOpt);
  atOpt->needs(shotOpt);
  fullOpt->excludes(headlessOpt)->excludes(shotOpt);
  // --size therefore goes with a screenshot or a window, and the code at the end hands it to
  // whichever of the two is chosen.
  sizeOpt->excludes(headlessOpt);
  shotOpt->excludes(framesOpt)->excludes(secondsOpt);

  // Returns a copy of result, which still carries the launch fields filled before the failure. A
  // caller has to look at run before using launch.
  auto fail = [&result](const std::string& message) {
    result.exitStatus = 2;
    result.error = "salvage-isles: " + message + "\nRun 'salvage-isles --help' for the list of flags.\n";
    return result;
  };
  try {
    // Unknown flags and broken needs or excludes rules throw from here, so the code below can rely
    // on those rules. The help and version exceptions derive from ParseError in CLI11; their
    // handlers must stay ahead of the general one, or --help would end as an error with status 2.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    result.out = cli.help();
    return result;
  } catch (const CLI::CallForVersion&) {
    result.out = std::string(game::GameInfo::Version()) + "\n";
    return result;
  } catch (const CLI::ParseError& e) {
    return fail(e.what());
  }

  RunOptions& run = launch.run;
  // count() tells a flag that was given from one that was not; the text alone could not, as both
  // may be empty. A flag that was not given leaves the default of its field in place.
  if (framesOpt->count() > 0) {
    uint64_t n = 0;
    if (!ParseWholeNumber(frames, 0, static_cast<uint64_t>(FlagLimits::kMaxFrames), n))
      return fail(Expected("--frames",
                           "a whole number of frames from 0 to " + std::to_string(FlagLimits::kMaxFrames),
                           frames));
    run.frames = static_cast<int64_t>(n);
  }
  // A negative value stands for no --seconds, since the reader accepts nothing below 0.
  double limitSeconds = -1.0;
  if (secondsOpt->count() > 0 && !ParseSeconds(seconds, 0.0, FlagLimits::kMaxSeconds, limitSeconds))
    return fail(Expected("--seconds", "game seconds " + secondsRange, seconds));
  if (frameTimeOpt->count() > 0 &&
      !ParseSeconds(frameTime, FlagLimits::kMinFrameTime, FlagLimits::kMaxFrameTime, run.frameTime))
    return fail(Expected("--frame-time", "seconds a frame " + frameTimeRange, frameTime));
  if (seedOpt->count() > 0 && !ParseWholeNumber(seed, 0, FlagLimits::kMaxSeed, run.seed))
    return fail(Expected("--seed", "a whole number from 0 to " + std::to_string(FlagLimits::kMaxSeed), seed));
  if (atOpt->count() > 0 && !ParseSeconds(atSeconds, 0.0, FlagLimits::kMaxAtSeconds, launch.shot.atSeconds))
    return fail(
        Expected("--at-seconds", "game seconds from 0 to " + Readable(FlagLimits::kMaxAtSeconds), atSeconds));
  // Zero stands for no --size, because ParseSize accepts sides from 1 up.
  int width = 0, height = 0;
  if (sizeOpt->count() > 0 && !ParseSize(size, width, height))
    return fail(Expected(
        "--size",
        "WIDTHxHEIGHT, each from 1 to " + std::to_string(FlagLimits::kMaxSizeSide) + " (e.g. 540x960)",
        size));
  // A path flag given an empty value is a mistake (an unset variable in a script), not a request
  // for the default.
  struct PathFlag {
    const char* flag;
    const CLI::Option* option;
    const std::string* value;
    const char* what;
  };
  const PathFlag paths[] = {{"--data-dir", dataDirOpt, &dataDir, "a folder"},
                            {"--assets", assetOpt, &assetDir, "a folder"},
                            {"--screenshot", shotOpt, &screenshot, "a file name ending in .png"},
                            {"--scene", sceneOpt, &scene, "a scene name"},
                            {"--record", recordOpt, &record, "a file name"},
                            {"--replay", replayOpt, &replay, "a recording"},
                            {"--inputs", inputsOpt, &inputs, "an input script"},
                            {"--state-dump", dumpOpt, &stateDump, "a file name"},
                            {"--report", reportOpt, &reportDir, "a folder"}};
  // Past this loop an empty string in one of these variables means that its flag was not given.
  // The checks below rely on that and test only empty().
  for (const PathFlag& p : paths) {
    if (p.option->count() > 0 && p.value->empty())
      return fail(std::string(p.flag) + ": expected " + p.what + ", found an empty value");
  }
  if (!screenshot.empty() && std::filesystem::is_directory(screenshot))
    return fail("--screenshot: \"" + screenshot + "\" is a folder; give a file name ending in .png");

  if (adsOpt->count() > 0) {
    if (ads != "simulated" && ads != "instant" && ads != "none")
      return fail(Expected("--ads", "simulated, instant or none", ads));
    run.ads = ads;
  }
  if (remoteOpt->count() > 0) {
    if (remoteConfig.empty()) return fail("--remote-config: expected a JSON file, found an empty value");
    if (!std::filesystem::is_regular_file(remoteConfig))
      return fail("--remote-config: \"" + remoteConfig + "\" is not a file");
    run.remoteConfig = remoteConfig;
  }
  if (notificationOpt->count() > 0) {
    uint64_t id = 0;
    // The upper bound is the largest 32-bit int, so the cast below cannot change the number.
    if (!ParseWholeNumber(fromNotification, 1, 2147483647, id))
      return fail(
          Expected("--from-notification", "a notification id from 1 to 2147483647", fromNotification));
    run.fromNotification = static_cast<int>(id);
  }
  if (debugRunOpt->count() > 0) {
    // Only the slash is looked for here; a name that matches no container or option passes.
    if (debugRun.find('/') == std::string::npos)
      return fail(Expected("--debug-run", "\"Container/Option\", e.g. \"Services/Rewarded ad\"", debugRun));
    run.debugRun = debugRun;
  }
  if (debugRunAtOpt->count() > 0 && !ParseSeconds(debugRunAt, 0.0, FlagLimits::kMaxAtSeconds, run.debugRunAt))
    return fail(Expected("--debug-run-at", "game seconds from 0 to " + Readable(FlagLimits::kMaxAtSeconds),
                         debugRunAt));
  run.debug = debug;
  AutoplayOptions& bot = launch.autoplay;
  bot.on = autoplay;
  if (minutesOpt->count() > 0 && !ParseSeconds(minutes, 0.0, FlagLimits::kMaxMinutes, bot.minutes))
    return fail(
        Expected("--minutes", "game minutes from 0 to " + Readable(FlagLimits::kMaxMinutes), minutes));
  if (seedsOpt->count() > 0 && !ParseWholeNumber(seeds, 1, FlagLimits::kMaxSeeds, bot.seeds))
    return fail(
        Expected("--seeds", "a whole number from 1 to " + std::to_string(FlagLimits::kMaxSeeds), seeds));
  // Written with subtractions because run.seed + bot.seeds could wrap around. Neither side goes
  // below zero: seeds is at least 1 and a given seed is at most kMaxSeed. With a seed of kMaxSeed
  // - 2, three seeds compare 2 > 2 and pass, four compare 3 > 2 and are refused. --seed has to be
  // read before this.
  if (seedsOpt->count() > 0 && bot.seeds - 1 > FlagLimits::kMaxSeed - run.seed)
    return fail("--seeds: " + seeds + " seeds from --seed " + std::to_string(run.seed) +
                " go past the largest seed " + std::to_string(FlagLimits::kMaxSeed));
  // A folder that does not exist yet is accepted; only an existing path of another kind is
  // refused.
  if (!reportDir.empty() && std::filesystem::exists(reportDir) && !std::filesystem::is_directory(reportDir))
    return fail("--report: \"" + reportDir + "\" is a file; give a folder");
  bot.reportDir = reportDir;
  // Looks at the count, not at the value, so an explicit "--ads simulated" still holds for the
  // bot.
  if (autoplay && adsOpt->count() == 0) run.ads = "instant";

  run.dataDir = dataDir;
  run.assetDir = assetDir.empty() ? defaultAssetDir : std::filesystem::path(assetDir);
  if (!scene.empty()) run.scene = scene;
  // Checked by hand because needs would demand both flags at once, and --record and --replay
  // exclude each other.
  if (dumpOpt->count() > 0 && recordOpt->count() == 0 && replayOpt->count() == 0)
    return fail("--state-dump needs --record or --replay");
  launch.stateDump = stateDump;
  // Comes before the headless branch and sets that mode itself, so --replay works without
  // --headless.
  if (replayOpt->count() > 0) {
    if (std::filesystem::is_directory(replay))
      return fail("--replay: \"" + replay + "\" is a folder; give a recording");
    if (debug)
      return fail("--debug cannot be used with --replay: a replay runs with its recording's options");
    launch.mode = Launch::Mode::Headless;
    run.headless = true;
    launch.replay = replay;
    launch.force = force;
    result.run = true;
    return result;
  }
  if (!record.empty() && std::filesystem::is_directory(record))
    return fail("--record: \"" + record + "\" is a folder; give a file name");
  // Both flags need --headless, so these stay empty in the screenshot and window modes.
  launch.record = record;
  launch.inputs = inputs;
  result.run = true;
  if (headless) {
    launch.mode = Launch::Mode::Headless;
    run.headless = true;
    // Without --seconds the default of run.seconds stays. This and the bot's limit below never
    // compete, as --autoplay excludes --seconds; ten minutes of play give 10 * 60 + 1 = 601
    // seconds.
    if (limitSeconds >= 0.0) run.seconds = limitSeconds;
    // The bot ends the run itself; the runner's limit only has to be past it.
    if (autoplay) run.seconds = bot.minutes * 60.0 + 1.0;
    return result;
  }
  run.headless = false;
  // limitSeconds is not passed on here: --screenshot excludes --seconds and is timed by
  // shot.atSeconds.
  if (!screenshot.empty()) {
    launch.mode = Launch::Mode::Screenshot;
    launch.shot.file = screenshot;
    if (width > 0) {
      launch.shot.width = width;
      launch.shot.height = height;
    }
    return result;
  }
  launch.mode = Launch::Mode::Window;
  run.seconds = limitSeconds;  // -1: until the window closes
  // Without --size both are stored as 0, unlike the screenshot, which then keeps its own default
  // size.
  launch.window.width = width;
  launch.window.height = height;
  launch.window.fullscreen = fullscreen;
  return result;
}

}  // namespace app
