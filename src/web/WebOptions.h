#pragma once

#include <string>

#include "app/HeadlessRunner.h"

namespace web {

// Where the page keeps things: the data folder is mounted on IndexedDB, the assets are packed
// with the page.
inline constexpr const char* kDataFolder = "/profile";
inline constexpr const char* kAssetFolder = "/assets";

struct WebOptions {
  app::RunOptions run;
};

// The page's address query (?seed=7&ads=none&debug=1) reaches main() as "--seed 7 --ads none
// --debug 1" (salvage-isles.html). Unknown names and bad values are errors naming them; nothing is
// clamped or guessed.
//   seed   a whole number 0 to 18446744073709551615 (default 1)
//   ads    simulated, instant or none (default simulated)
//   debug  1 (the debug options panel on F1) or 0
bool ParseWebOptions(int argc, char** argv, WebOptions& options, std::string& error);

}  // namespace web
