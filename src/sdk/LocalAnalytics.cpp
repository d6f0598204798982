/*
 * Writes each event and user property straight to the records file as one JSON line, while the
 * dependency check answers later through the timeline.
 */
#include "sdk/LocalAnalytics.h"

#include <utility>

#include "engine/time/Clock.h"

namespace sdk {

std::string RecordTime() { return engine::Clock::Current().LocalNow().ToString(); }

void LocalAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  ++_checks;
  // The status is read when the timeline runs this, so a SetDependencyStatus made after the call
  // still counts.
  _timeline.After(0.0, [this, done = std::move(done)] {
    if (done) done(_status);
  });
}

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  // Parameters keep their order in the line: an array of [name, value] when there are several.
  nlohmann::json ordered = nlohmann::json::array();
  for (const AnalyticsParameter& p : parameters) {
    nlohmann::json value;
    // Whole numbers and fractions stay distinct: under "level", a long long 3 becomes ["level", 3]
    // and a double 3 becomes ["level", 3.0].
    if (const auto* s = std::get_if<std::string>(&p.value))
      value = *s;
    else if (const auto* i = std::get_if<long long>(&p.value))
      value = *i;
    else
      value = std::get<double>(p.value);
    ordered.push_back(nlohmann::json::array({p.name, value}));
  }
  _file.Append({{"time", RecordTime()}, {"event", name}, {"params", ordered}});
}

void LocalAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  _file.Append({{"time", RecordTime()}, {"user_property", name}, {"value", value}});
}

}  // namespace sdk
