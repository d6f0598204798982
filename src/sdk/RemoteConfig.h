#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace sdk {

// One remote value, read in the type the caller asks for. A value that cannot be read in that type
// gives nothing (the caller keeps its default).
class ConfigValue {
 public:
  ConfigValue() = default;
  explicit ConfigValue(nlohmann::json value) : _value(std::move(value)) {}

  std::optional<bool> BooleanValue() const;
  std::optional<long long> LongValue() const;
  std::optional<double> DoubleValue() const;
  std::optional<std::string> StringValue() const;
  const nlohmann::json& raw() const { return _value; }

 private:
  nlohmann::json _value;
};

enum class FetchStatus { Success, Failure, Throttled };

// The remote configuration service: defaults, a fetch, and the active values.
class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;

  virtual void SetDefaults(const std::map<std::string, ConfigValue>& defaults) = 0;
  // `done` runs on the main thread.
  virtual void Fetch(double cacheExpirySeconds, std::function<void(FetchStatus)> done) = 0;
  // Makes the last fetched values the active ones.
  virtual void Activate() = 0;
  // The active value of `key` (or its default), nothing when the key is unknown.
  virtual std::optional<ConfigValue> GetValue(const std::string& key) const = 0;
};

}  // namespace sdk
