#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

// What the first attribution service reports about an event or a session. Fields it did not send
// are empty.
struct AttributionResult {
  std::optional<std::string> message, timestamp, adid, eventToken, callbackId, jsonResponse;
  bool willRetry = false;
};

struct AttributionSettings {
  std::string appToken;
  std::string environment = "production";
  std::string logLevel = "info";
  // The service's own log lines. Every handler runs on the main thread.
  std::function<void(const std::string&)> logger;
  std::function<void(const AttributionResult&)> eventSuccess, eventFailure, sessionSuccess, sessionFailure;
};

struct AdRevenueRecord {
  std::string source;  // the attribution service's name for the mediation service
  double revenue = 0.0;
  std::string currency;
  std::string network, adUnit, placement;
};

// The first attribution service: events by token (with partner parameters) and ad revenue.
class Attribution {
 public:
  virtual ~Attribution() = default;

  virtual void Start(AttributionSettings settings) = 0;
  virtual bool IsStarted() const = 0;
  virtual void TrackEvent(const std::string& token,
                          const std::vector<std::pair<std::string, std::string>>& partnerParameters) = 0;
  virtual void TrackAdRevenue(const AdRevenueRecord& record) = 0;
  // The service's name of the mediation service as an ad-revenue source.
  virtual std::string MediationSource() const = 0;
};

}  // namespace sdk
