#pragma once

#include "app/CommandLine.h"

namespace app {

// --headless --autoplay: one bot run per seed (options.seed and up), each from an empty profile in
// its own folder (DIR/profile-seed-S under --report, --data-dir or the system's temporary folder;
// emptied first), then the reports and their spread into the report folder. Prints one summary
// line per seed. Returns the exit status (2 when the scene cannot load or a report cannot be written).
int RunAutoplay(const RunOptions& options, const AutoplayOptions& autoplay, bool dataDirGiven);

}  // namespace app
