/*
 * Records a session, replays one and compares it, or feeds a run from a script, each time by
 * handing RunHeadless a driver. Recording and replaying both install a clock that advances with
 * game time alone, so the dates a run sees follow from the start and offset in the header. Whether
 * the run got to its end is read from the driver's hash, which stays empty until Finish. The entry
 * points return 2 for a refused request, 1 for an incomplete recording or a differing replay, and
 * otherwise, as a rule, the status of RunHeadless.
 */
#include "app/ReplayRunner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "app/Replay.h"
#include "engine/core/World.h"
#include "engine/time/Clock.h"
#include "game/GameInfo.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// The date a recorded or replayed run sees: the recording's start plus the game time run so far
// (unscaled), in the recording's time zone. Nothing of the machine's clock leaks into the run.
class GameTimeClock final : public engine::Clock {
 public:
  // Installs itself as the current clock, and the destructor clears it again, so the object has to
  // live for the whole run and only one may exist at a time.
  GameTimeClock(int64_t startTicks, int offsetMinutes)
      : _start(engine::DateTime::FromTicks(startTicks, engine::DateTimeKind::Utc)),
        _zone(engine::TimeZone::FixedOffset(offsetMinutes)) {
    engine::Clock::SetCurrent(this);
  }
  ~GameTimeClock() override { engine::Clock::SetCurrent(nullptr); }

  engine::DateTime UtcNow() const override {
    // Before a world exists the clock stands at the start time. Afterwards each reading is
    // computed from the total, so rounding to ticks does not add up over frames.
    const engine::World* world = engine::World::Current();
    const double seconds = world ? world->time().unscaledTime : 0.0;
    return _start.AddTicks(static_cast<int64_t>(std::llround(seconds * engine::DateTime::TicksPerSecond)));
  }
  const engine::TimeZone& Zone() const override { return _zone; }

 private:
  engine::DateTime _start;
  engine::TimeZone _zone;
};

// A temporary folder removed with everything in it when this goes.
class TempFolder {
 public:
  // mkdtemp replaces the X characters in the string itself. On failure the path stays empty, which
  // callers check and which keeps the destructor from removing anything.
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "salvage-isles-replay-XXXXXX").string();
    if (::mkdtemp(pattern.data())) _path = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!_path.empty()) fs::remove_all(_path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& path() const { return _path; }

 private:
  fs::path _path;
};

bool ReadText(const fs::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return !in.bad();
}

// The backup alone counts as a profile too. A path that cannot be examined counts as having none.
bool HasProfile(const fs::path& dataDir) {
  std::error_code ec;
  return fs::exists(dataDir / "store.json", ec) || fs::exists(dataDir / "store.json.bak", ec);
}

int Refuse(const std::string& message) {
  std::fprintf(stderr, "salvage-isles: %s\n", message.c_str());
  return 2;
}

}  // namespace

// The fingerprint and the remote config are read before Open, which empties the target, so a
// refusal over either leaves an existing recording untouched.
int RunRecording(const RunOptions& options, const fs::path& file, HeadlessDriver* driver,
                 const fs::path& stateDump) {
  ReplayHeader header;
  std::string error;
  header.dataFingerprint = DataFingerprint(options.assetDir, error);
  if (header.dataFingerprint.empty()) return Refuse("--record: " + error);
  header.build = game::GameInfo::Version();
  header.seed = options.seed;
  header.frameTime = options.frameTime;
  header.scene = options.scene;
  header.ads = options.ads;
  if (!options.remoteConfig.empty()) {
    std::string text;
    if (!ReadText(options.remoteConfig, text))
      return Refuse("--remote-config: cannot read " + options.remoteConfig.string());
    header.remoteConfig = text;
  }
  header.fromNotification = options.fromNotification;
  header.debug = options.debug;
  header.debugRun = options.debugRun;
  header.debugRunAt = options.debugRunAt;
  // Looked up before the run, which may itself write a save.
  header.emptyProfile = !HasProfile(options.dataDir);
  const engine::DateTime now = engine::SystemClock::DeviceWallClock();
  header.startUtcTicks = now.Ticks();
  // Whole minutes, fixed for the entire run: an offset of five and a half hours becomes 330.
  header.utcOffsetMinutes =
      static_cast<int>(engine::TimeZone::Device().UtcOffsetTicksAt(now) / engine::DateTime::TicksPerMinute);

  RecordingDriver recorder(driver);
  recorder.SetDumpFile(stateDump);
  if (!recorder.Open(file, header, error)) return Refuse(error);
  // Never read by name; it is here so that the recorded run sees the same dates as its replay
  // will.
  const GameTimeClock clock(header.startUtcTicks, header.utcOffsetMinutes);
  const int status = RunHeadless(options, &recorder);
  if (recorder.stateHash().empty()) return status;  // the scene did not load: nothing ran
  std::printf("state hash: %s\n", recorder.stateHash().c_str());
  if (!recorder.written()) {
    std::fprintf(stderr, "salvage-isles: --record: %s could not be written in full\n", file.string().c_str());
    return 1;
  }
  std::printf("recorded %lld frames into %s\n", static_cast<long long>(recorder.framesRun()),
              file.string().c_str());
  return status;
}

int RunReplay(const ReplayOptions& options) {
  const std::string name = options.file.string();
  std::ifstream in(options.file, std::ios::binary);
  // On some platforms a folder opens like a file and fails only when read, so it is ruled out by
  // name.
  if (!in || fs::is_directory(options.file)) return Refuse("--replay: cannot read " + name);
  Replay replay;
  std::string error;
  if (!ParseReplay(in, replay, error)) return Refuse("--replay: " + name + ", " + error);
  const ReplayHeader& h = replay.header;

  const std::string data = DataFingerprint(options.assetDir, error);
  if (data.empty()) return Refuse("--replay: " + error);
  if (data != h.dataFingerprint) {
    const std::string what = name + " was recorded on other game data (" + h.dataFingerprint + ", build " +
                             h.build + ") than " + options.assetDir.string() + " (" + data + ")";
    if (!options.force)
      return Refuse("--replay: " + what + "; its replay would not be exact (--force replays it anyway)");
    std::fprintf(stderr, "salvage-isles: warning: %s; replaying anyway (--force)\n", what.c_str());
  }
  if (!h.emptyProfile && options.dataDir.empty())
    return Refuse("--replay: " + name +
                  " was recorded on an existing profile; give --data-dir with a copy of that save folder");

  // Declared before the driver and the clock, so it is removed after the run is over.
  TempFolder temp;
  if (temp.path().empty()) return Refuse("--replay: cannot make a temporary folder");
  RunOptions run;
  run.headless = true;
  run.seed = h.seed;
  run.frameTime = h.frameTime;
  run.scene = h.scene;
  run.ads = h.ads;
  run.fromNotification = h.fromNotification;
  run.debug = h.debug;
  run.debugRun = h.debugRun;
  run.debugRunAt = h.debugRunAt;
  run.assetDir = options.assetDir;
  // A folder given by the caller is used directly, not copied, so the replay may change the save
  // in it.
  run.dataDir = options.dataDir.empty() ? temp.path() / "data" : options.dataDir;
  if (h.emptyProfile && HasProfile(run.dataDir))
    std::fprintf(stderr, "salvage-isles: warning: %s was recorded on an empty profile, but %s holds a save\n",
                 name.c_str(), run.dataDir.string().c_str());
  if (h.remoteConfig) {
    run.remoteConfig = temp.path() / "remote-config.json";
    std::ofstream(run.remoteConfig, std::ios::binary) << *h.remoteConfig;
  }
  if (replay.end) {
    run.frames = replay.end->frames;
  } else {
    // Frames count from 0, so a last frame of 41 means 42 frames to run.
    run.frames = replay.frames.empty() ? 0 : replay.frames.back().frame + 1;
    std::fprintf(
        stderr,
        "salvage-isles: warning: %s has no end line (the recorded run did not finish): replaying its "
        "%lld frames with inputs, nothing to compare the end with\n",
        name.c_str(), static_cast<long long>(run.frames));
  }

  // Moves the frames out of replay, so run.frames has to be worked out above. The header and the
  // end line stay usable.
  FrameFeedDriver feed(std::move(replay.frames), true);
  feed.SetDumpFile(options.stateDump);
  const GameTimeClock clock(h.startUtcTicks, h.utcOffsetMinutes);
  const int status = RunHeadless(run, &feed);
  // A replay that never ran must not pass as a match, so a status of 0 becomes 1.
  if (feed.stateHash().empty()) return status == 0 ? 1 : status;  // the scene did not load
  std::printf("state hash: %s\n", feed.stateHash().c_str());
  if (!replay.end) return status;
  // Both checks are needed: an input can land differently on the way and the run still end in the
  // recorded state, which counts as a difference.
  const bool sameEnd = feed.stateHash() == replay.end->stateHash;
  if (sameEnd && feed.firstDivergentFrame() < 0) {
    std::printf("replay matches the recording (%lld frames)\n", static_cast<long long>(run.frames));
    return status;
  }
  if (sameEnd)
    std::printf("replay ends in the recorded state, but differs on the way\n");
  else
    std::printf("replay differs from the recording: state hash %s, recorded %s\n", feed.stateHash().c_str(),
                replay.end->stateHash.c_str());
  if (feed.firstDivergentFrame() >= 0)
    std::printf("first difference seen at %s\n", feed.divergence().c_str());
  return 1;
}

int RunInputScript(const RunOptions& options, const fs::path& script, const fs::path& record,
                   const fs::path& stateDump) {
  std::ifstream in(script, std::ios::binary);
  if (!in || fs::is_directory(script)) return Refuse("--inputs: cannot read " + script.string());
  std::vector<ReplayFrame> frames;
  std::string error;
  if (!ParseInputScript(in, frames, error)) return Refuse("--inputs: " + script.string() + ", " + error);
  // A script has no recorded outcome, so nothing is compared. When recording, this driver becomes
  // the inner one and its inputs are written as they are fed.
  FrameFeedDriver feed(std::move(frames), false);
  if (!record.empty()) return RunRecording(options, record, &feed, stateDump);
  return RunHeadless(options, &feed);
}

}  // namespace app
