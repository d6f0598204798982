/*
 * Turns main()'s name and value pairs into the run options of the browser build, starting from
 * fixed defaults and stopping at the first pair it refuses.
 */
#include "web/WebOptions.h"

#include <cerrno>
#include <cstdlib>

#include "sdk/LocalAdMediation.h"

namespace web {

namespace {

bool ReadSeed(const std::string& text, uint64_t& seed) {
  // Twenty digits hold the largest 64-bit number. With the digit check this also keeps out signs,
  // which strtoull accepts: "-1" would wrap to 18446744073709551615.
  if (text.empty() || text.size() > 20) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  // strtoull reports overflow through errno and leaves it alone on success, so a stale ERANGE
  // would refuse a good seed.
  errno = 0;
  const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
  if (errno == ERANGE) return false;
  seed = static_cast<uint64_t>(value);
  return true;
}

}  // namespace

bool ParseWebOptions(int argc, char** argv, WebOptions& options, std::string& error) {
  options.run = app::RunOptions{};
  options.run.headless = false;
  options.run.dataDir = kDataFolder;
  options.run.assetDir = kAssetFolder;
  for (int i = 1; i < argc; i += 2) {
    const std::string name = argv[i];
    if (i + 1 >= argc) {
      error = name + ": a value is missing";
      return false;
    }
    const std::string value = argv[i + 1];
    if (name == "--seed") {
      if (!ReadSeed(value, options.run.seed)) {
        error = "seed: expected a whole number from 0 to 18446744073709551615, found \"" + value + "\"";
        return false;
      }
    } else if (name == "--ads") {
      // Parsed only to check the word; the run keeps the text itself.
      sdk::AdsMode mode;
      if (!sdk::ParseAdsMode(value, mode)) {
        error = "ads: expected simulated, instant or none, found \"" + value + "\"";
        return false;
      }
      options.run.ads = value;
    } else if (name == "--debug") {
      if (value != "0" && value != "1") {
        error = "debug: expected 0 or 1, found \"" + value + "\"";
        return false;
      }
      options.run.debug = value == "1";
    } else {
      // The leading dashes are dropped so the message shows the name as it stands in the page's
      // address.
      error = "unknown setting \"" + (name.rfind("--", 0) == 0 ? name.substr(2) : name) +
              "\" (known: seed, ads, debug)";
      return false;
    }
  }
  return true;
}

}  // namespace web
