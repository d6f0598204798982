/*
 * Writes each event at once as one JSON line, with its values gathered into an object, and gives
 * no answer.
 */
#include "sdk/LocalAttributionEvents.h"

#include "sdk/LocalAnalytics.h"

namespace sdk {

void LocalAttributionEvents::SendEvent(const std::string& name,
                                       const std::map<std::string, std::string>& values) {
  nlohmann::json map = nlohmann::json::object();
  for (const auto& [key, value] : values) map[key] = value;
  _file.Append({{"time", RecordTime()}, {"event", name}, {"values", map}});
}

}  // namespace sdk
