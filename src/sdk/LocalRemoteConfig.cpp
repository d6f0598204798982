/*
 * Serves configuration values from layered maps. A successful fetch copies the server values into
 * the fetched ones, Activate merges those into the active ones, and GetValue looks in the active
 * values before the defaults. Fetched values therefore stay out of sight until Activate is called.
 */
#include "sdk/LocalRemoteConfig.h"

#include <fstream>
#include <sstream>
#include <utility>

namespace sdk {

bool LocalRemoteConfig::LoadServerValues(const std::filesystem::path& file,
                                         std::vector<std::string>& problems) {
  std::ifstream in(file);
  if (!in) {
    problems.push_back(file.string() + ": the remote configuration file cannot be read; the defaults stay");
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json document;
  try {
    // The last two arguments make bad JSON throw and let the file contain comments.
    document = nlohmann::json::parse(text.str(), nullptr, true, true);
  } catch (const nlohmann::json::parse_error& e) {
    problems.push_back(file.string() + ": not valid JSON (" + e.what() + "); the defaults stay");
    return false;
  }
  if (!document.is_object()) {
    problems.push_back(file.string() + ": expected an object of \"KEY\": value; the defaults stay");
    return false;
  }
  bool clean = true;
  for (auto it = document.begin(); it != document.end(); ++it) {
    // One bad key does not stop the rest: {"A": 1, "B": [2]} stores A, reports B and returns
    // false.
    if (it->is_object() || it->is_array() || it->is_null()) {
      problems.push_back(file.string() + ": \"" + it.key() +
                         "\": expected a boolean, a number or a text; ignored");
      clean = false;
      continue;
    }
    _server[it.key()] = ConfigValue(*it);
    _active[it.key()] = ConfigValue(*it);
  }
  return clean;
}

void LocalRemoteConfig::Fetch(double cacheExpirySeconds, std::function<void(FetchStatus)> done) {
  (void)cacheExpirySeconds;
  ++_fetches;
  // The status is fixed at the call, but the server values are copied on completion, so a
  // SetServerValue made in between is included.
  const FetchStatus status = _nextStatus;
  _timeline.After(0.0, [this, status, done = std::move(done)] {
    if (status == FetchStatus::Success) _fetched = _server;
    if (done) done(status);
  });
}

void LocalRemoteConfig::Activate() {
  // This merges and does not replace: an active key absent from the fetched values keeps its old
  // value.
  for (const auto& [key, value] : _fetched) _active[key] = value;
}

std::optional<ConfigValue> LocalRemoteConfig::GetValue(const std::string& key) const {
  if (auto it = _active.find(key); it != _active.end()) return it->second;
  if (auto it = _defaults.find(key); it != _defaults.end()) return it->second;
  return std::nullopt;
}

}  // namespace sdk
