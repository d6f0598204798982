#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/PlayerInput.h"

namespace engine {
class KeyValueStore;
class World;
}  // namespace engine

namespace app {

// A recorded session (docs/replays.md): JSON lines. The first line says what the run was (format
// version, the game data it ran on, the seed, the frame time, the options that change what happens,
// the start time and whether the profile was empty); then one line per frame that had inputs; the
// last line gives the number of frames run and the hash of the state they ended in.
struct ReplayHeader {
  static constexpr int kFormatVersion = 1;
  static constexpr const char* kFormatKey = "salvageIslesReplay";
  // The longest run a recording holds, as for --frames: about 190 days at 60 frames a second.
  static constexpr int64_t kMaxFrames = 1000000000;

  int version = kFormatVersion;
  std::string dataFingerprint;  // DataFingerprint() of the data folder the run read
  uint64_t seed = 1;
  double frameTime = 1.0 / 60.0;
  std::string scene = "Start";
  std::string ads = "simulated";
  std::optional<std::string> remoteConfig;  // the text of the --remote-config file
  int fromNotification = 0;
  bool debug = false;
  std::string debugRun;
  double debugRunAt = 0.0;
  bool emptyProfile = true;   // the run started without a save in its data folder
  int64_t startUtcTicks = 0;  // the clock at the first frame (engine::DateTime ticks)
  int utcOffsetMinutes = 0;   // the time zone the run saw
  std::string build;          // the version that recorded it (for people; not checked)
};

// The inputs of one frame, in the order they were applied, and which of them reached nothing.
struct ReplayFrame {
  int64_t frame = 0;
  std::vector<PlayerInputEvent> inputs;
  std::vector<int> missed;  // indices into inputs
};

struct ReplayEnd {
  int64_t frames = 0;
  std::string stateHash;
};

struct Replay {
  ReplayHeader header;
  std::vector<ReplayFrame> frames;  // frames strictly increasing
  std::optional<ReplayEnd> end;     // missing when the recorded run did not finish
  bool cutShort = false;            // its last line stopped half-way (left out)
};

// The lines of the format, one by one.
std::string HeaderLine(const ReplayHeader& header);
std::string FrameLine(const ReplayFrame& frame);
std::string EndLine(const ReplayEnd& end);

// Reads a recording. False with `error` naming the line and what is wrong ("line 4: ..."); never
// throws. A version other than kFormatVersion is an error (the rest is not read).
bool ParseReplay(std::istream& in, Replay& replay, std::string& error);
// An input script a person wrote: frame lines only (blank lines and lines starting with '#' are
// skipped), frames increasing.
bool ParseInputScript(std::istream& in, std::vector<ReplayFrame>& frames, std::string& error);

// "fnv1a64:<16 hex digits>" over every regular file under `dataDir` (relative path and bytes, in
// path order): a recording made on other data says so. Empty with `error` when the folder cannot
// be read.
std::string DataFingerprint(const std::filesystem::path& dataDir, std::string& error);

// The state a run ends in, as text: {"world": the world's state dump (every loaded scene, then the
// objects kept across loads), "store": every key of the profile store with its type and value},
// keys sorted, one value a line (two texts diff well).
std::string StateText(const engine::World& world, const engine::KeyValueStore& store);
// "fnv1a64:<16 hex digits>" over StateText: equal state, equal hash.
std::string StateHash(const std::string& stateText);
std::string StateHash(const engine::World& world, const engine::KeyValueStore& store);

// Feeds frames to a run: the given frames' inputs on their frames, nothing on the others. With
// `compareMissed` (a replay) it notes the first frame where an input reached something in the
// recording and nothing here, or the other way round. Finish hashes the end state (StateHash, with
// the current store) and writes its text to the dump file, when one is set.
class FrameFeedDriver : public HeadlessDriver {
 public:
  FrameFeedDriver(std::vector<ReplayFrame> frames, bool compareMissed)
      : _frames(std::move(frames)), _compareMissed(compareMissed) {}
  void BeforeFrame(engine::World& world, int64_t frame, std::vector<PlayerInputEvent>& inputs) override;
  void AfterFrame(engine::World& world, int64_t frame, const std::vector<PlayerInputEvent>& inputs,
                  const std::vector<bool>& applied) override;
  // The first frame whose inputs did not land as recorded, or -1.
  int64_t firstDivergentFrame() const { return _divergent; }
  const std::string& divergence() const { return _divergence; }
  void Finish(engine::World& world) override;
  const std::string& stateHash() const { return _hash; }
  void SetDumpFile(std::filesystem::path file) { _dumpFile = std::move(file); }

 private:
  std::filesystem::path _dumpFile;
  std::vector<ReplayFrame> _frames;
  bool _compareMissed;
  std::string _hash;
  size_t _next = 0;
  const ReplayFrame* _current = nullptr;
  int64_t _divergent = -1;
  std::string _divergence;
};

// Writes what another driver (or nobody) feeds a run into a recording, frame by frame, and its end
// line (with StateHash of the current store) from Finish. The file is opened by Open, before the
// run, so that a path that cannot be written is reported before anything runs.
class RecordingDriver : public HeadlessDriver {
 public:
  explicit RecordingDriver(HeadlessDriver* inner) : _inner(inner) {}
  bool Open(const std::filesystem::path& file, const ReplayHeader& header, std::string& error);

  void BeforeFrame(engine::World& world, int64_t frame, std::vector<PlayerInputEvent>& inputs) override;
  void AfterFrame(engine::World& world, int64_t frame, const std::vector<PlayerInputEvent>& inputs,
                  const std::vector<bool>& applied) override;
  bool Done() const override { return _inner && _inner->Done(); }
  void Finish(engine::World& world) override;

  // After Finish: the end state's hash, and whether the whole file was written.
  const std::string& stateHash() const { return _hash; }
  bool written() const { return _written; }
  int64_t framesRun() const { return _frames; }
  void SetDumpFile(std::filesystem::path file) { _dumpFile = std::move(file); }

 private:
  HeadlessDriver* _inner;
  std::ofstream _out;
  std::filesystem::path _file;
  std::filesystem::path _dumpFile;
  int64_t _frames = 0;
  std::string _hash;
  bool _written = false;
};

}  // namespace app
