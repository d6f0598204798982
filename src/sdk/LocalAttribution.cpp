/*
 * Records the session, events and ad revenue as JSON lines, and answers the session and events
 * through the queue with made-up success results. The callbacks come from the settings given to
 * Start, which the posted tasks read when they run. Recording works before Start, but event
 * answers need it.
 */
#include "sdk/LocalAttribution.h"

#include <utility>

#include "sdk/LocalAnalytics.h"

namespace sdk {

LocalAttribution::LocalAttribution(JsonLinesFile file, MainThreadQueue& queue,
                                   std::map<std::string, std::string> tokenNames)
    : _file(std::move(file)), _queue(queue), _tokenNames(std::move(tokenNames)) {}

void LocalAttribution::Start(AttributionSettings settings) {
  _settings = std::move(settings);
  _started = true;
  // Only the presence of the app token is recorded, not its value.
  _file.Append({{"time", RecordTime()},
                {"session", "start"},
                {"environment", _settings.environment},
                {"has_app_token", !_settings.appToken.empty()}});
  if (_settings.logger) _queue.Post([this] { _settings.logger("Local attribution service started"); });
  AttributionResult result;
  result.message = "Session tracked";
  result.timestamp = RecordTime();
  result.adid = "local-device";
  _queue.Post([this, result] {
    if (_settings.sessionSuccess) _settings.sessionSuccess(result);
  });
}

void LocalAttribution::TrackEvent(const std::string& token,
                                  const std::vector<std::pair<std::string, std::string>>& partnerParameters) {
  auto name = _tokenNames.find(token);
  nlohmann::json partner = nlohmann::json::object();
  // A key given twice keeps its last value, since partner is a JSON object.
  for (const auto& [key, value] : partnerParameters) partner[key] = value;
  _file.Append({{"time", RecordTime()},
                {"event", name != _tokenNames.end() ? name->second : std::string("unlisted")},
                {"partner", partner}});
  // An event tracked before Start is written but not answered and takes no callback id. Two early
  // events followed by one after Start give that third event the id "1".
  if (!_started) return;
  AttributionResult result;
  result.message = "Event tracked";
  result.timestamp = RecordTime();
  result.adid = "local-device";
  result.eventToken = token;
  result.callbackId = std::to_string(++_events);
  _queue.Post([this, result] {
    if (_settings.eventSuccess) _settings.eventSuccess(result);
  });
}

void LocalAttribution::TrackAdRevenue(const AdRevenueRecord& record) {
  // Revenue gets no answer. The ad unit is written as a fixed text that shows only whether one was
  // set.
  _file.Append({{"time", RecordTime()},
                {"ad_revenue", record.source},
                {"revenue", record.revenue},
                {"currency", record.currency},
                {"network", record.network},
                {"ad_unit", record.adUnit.empty() ? "" : "(configured unit)"},
                {"placement", record.placement}});
}

}  // namespace sdk
