#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/InputStorm.h"

namespace app {

// Switches that only tests and the reliability tools (tools/crash-test.py, tools/soak.sh) turn on,
// through environment variables, so they stay off the command line and out of a player's way:
//
//   SALVAGE_TEST_DISK_FULL_WHILE=<path>  while something exists at <path>, every write through
//                                        engine::AtomicFile (the store, the notification schedule)
//                                        fails with ENOSPC ("No space left on device"): a full disk
//   SALVAGE_TEST_SLOW_WRITES=<ms>        writes of the store file (store.json) go 64 bytes per
//                                        write(2) call, each after a pause of <ms> (1 to 1000), so
//                                        that a kill often lands in the middle of a save
//   SALVAGE_TEST_SAVE_JOURNAL=<path>     each save appends "begin <n> <hash>" to <path> before it
//                                        writes and "done <n> <hash>" once the file is in place;
//                                        before a done line, the saved bytes go to <path>.last-<n % 2>
//                                        (<hash>: FNV-1a 64 of the file's bytes, 16 hex digits)
//   SALVAGE_TEST_STORM=<seed>[,<events per second>]  a headless run is driven by the input storm
//                                        (InputStorm.h); its summary and breaks are printed at the end
//
// The journal is written with plain write(2) calls: a process killed with SIGKILL loses none of it.
class TestHooks {
 public:
  // Reads the environment (`frameTime`: the run's fixed step, for the storm); `notes` tells what was switched
  // on (empty when nothing was). A malformed value is an error: false, with `error` naming the variable and
  // what is wrong.
  bool Install(double frameTime, std::string& notes, std::string& error);
  ~TestHooks();

  // The storm asked for, or null.
  InputStorm* storm() const { return _storm.get(); }
  // Prints the storm's summary and first breaks; returns 1 when it found breaks, else `status`.
  int ReportStorm(int status) const;

  static uint64_t Hash(std::string_view bytes);

 private:
  std::unique_ptr<InputStorm> _storm;
  bool _gate = false;
  bool _observer = false;
};

}  // namespace app
