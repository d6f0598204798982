#pragma once

#include <filesystem>

#include "app/HeadlessRunner.h"

namespace app {

class HeadlessDriver;

// A recorded headless run: `driver` (or nobody) feeds the inputs, which are written to `file` with
// everything a replay needs (docs/replays.md); the run ends by printing "state hash: ...". The
// game's clock follows game time from the moment the run starts, so that a replay sees the same
// dates. Returns the run's exit status, 2 when the file cannot be made (nothing runs), 1 when it
// could not be written in full.
// `stateDump`, when given, receives the end state's text (StateText) that the hash is taken over.
int RunRecording(const RunOptions& options, const std::filesystem::path& file, HeadlessDriver* driver,
                 const std::filesystem::path& stateDump = {});

struct ReplayOptions {
  std::filesystem::path file;
  std::filesystem::path assetDir;   // the game's data folder
  std::filesystem::path dataDir;    // empty: a fresh temporary folder (removed afterwards)
  bool force = false;               // replay a recording made on other game data anyway
  std::filesystem::path stateDump;  // when given, receives the end state's text
};

// Plays a recording back headless with its seed, options and inputs, prints "state hash: ..." and
// whether it matches the recorded one. Status 0 when it does, 1 when it does not (or when an input
// reached something in the recording and nothing here, or the other way round), 2 when the file
// cannot be replayed (unreadable or damaged, another format version, other game data without
// `force`, a recording made on an existing profile without a data folder).
int RunReplay(const ReplayOptions& options);

// A hand-written input script (frame lines, docs/replays.md) fed to a headless run, recorded when
// `record` is not empty. Status 2 when the script cannot be read.
int RunInputScript(const RunOptions& options, const std::filesystem::path& script,
                   const std::filesystem::path& record, const std::filesystem::path& stateDump = {});

}  // namespace app
