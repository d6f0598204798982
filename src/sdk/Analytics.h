#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace sdk {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailableOther
};
const char* DependencyStatusName(DependencyStatus status);

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, long long, double> value;
};

// The analytics service: events with parameters and user properties.
class Analytics {
 public:
  virtual ~Analytics() = default;

  // Asynchronous. `done` may run on a worker thread of the service, not on the main thread.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace sdk
