#pragma once

#include "sdk/Analytics.h"
#include "sdk/JsonLinesFile.h"
#include "sdk/Timeline.h"

namespace sdk {

// The local analytics service: every event and user property becomes one line of
// analytics.jsonl in the data folder ({"time", "event", "params"} or {"time", "user_property",
// "value"}). The dependency check completes on the next frame with the status it was given
// (Available unless a test says otherwise), called directly from the stand-in's timeline, so the
// caller must hand it to the main thread itself, as it must with a real service's worker thread.
class LocalAnalytics final : public Analytics {
 public:
  LocalAnalytics(JsonLinesFile file, Timeline& timeline) : _file(std::move(file)), _timeline(timeline) {}

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;

  void SetDependencyStatus(DependencyStatus status) { _status = status; }
  int DependencyChecks() const { return _checks; }
  const JsonLinesFile& file() const { return _file; }

 private:
  JsonLinesFile _file;
  Timeline& _timeline;
  DependencyStatus _status = DependencyStatus::Available;
  int _checks = 0;
};

// The local time stamp of the records.
std::string RecordTime();

}  // namespace sdk
