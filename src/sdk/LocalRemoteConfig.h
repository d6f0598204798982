#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "sdk/RemoteConfig.h"
#include "sdk/Timeline.h"

namespace sdk {

// The local remote configuration service. Its "server" values come from the file given with
// --remote-config; they are also the values active from the start of the run, as values fetched
// and activated in an earlier run would be. A fetch completes on the next frame.
class LocalRemoteConfig final : public RemoteConfig {
 public:
  explicit LocalRemoteConfig(Timeline& timeline) : _timeline(timeline) {}

  // Reads the server values. A missing or malformed file, or a key of the wrong shape, is reported
  // in `problems` (the file name and the key) and leaves those values out.
  bool LoadServerValues(const std::filesystem::path& file, std::vector<std::string>& problems);
  void SetServerValue(const std::string& key, ConfigValue value) { _server[key] = std::move(value); }
  void SetActiveValue(const std::string& key, ConfigValue value) { _active[key] = std::move(value); }
  void SetNextFetchStatus(FetchStatus status) { _nextStatus = status; }

  void SetDefaults(const std::map<std::string, ConfigValue>& defaults) override { _defaults = defaults; }
  void Fetch(double cacheExpirySeconds, std::function<void(FetchStatus)> done) override;
  void Activate() override;
  std::optional<ConfigValue> GetValue(const std::string& key) const override;

  int Fetches() const { return _fetches; }

 private:
  Timeline& _timeline;
  std::map<std::string, ConfigValue> _defaults, _server, _fetched, _active;
  FetchStatus _nextStatus = FetchStatus::Success;
  int _fetches = 0;
};

}  // namespace sdk
