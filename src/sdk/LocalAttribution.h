#pragma once

#include <map>
#include <string>

#include "sdk/Attribution.h"
#include "sdk/JsonLinesFile.h"
#include "sdk/MainThreadQueue.h"

namespace sdk {

// The local first attribution service: events and ad-revenue records become lines of
// attribution.jsonl. An event is recorded by the name its token has in the configuration (the
// token itself stays out of the file); a token the configuration does not know is recorded as
// "unlisted". Each event and the session are answered as tracked, through the queue.
class LocalAttribution final : public Attribution {
 public:
  // `tokenNames`: the configuration's name of each token.
  LocalAttribution(JsonLinesFile file, MainThreadQueue& queue, std::map<std::string, std::string> tokenNames);

  void Start(AttributionSettings settings) override;
  bool IsStarted() const override { return _started; }
  void TrackEvent(const std::string& token,
                  const std::vector<std::pair<std::string, std::string>>& partnerParameters) override;
  void TrackAdRevenue(const AdRevenueRecord& record) override;
  std::string MediationSource() const override { return "local_mediation"; }

  const JsonLinesFile& file() const { return _file; }

 private:
  JsonLinesFile _file;
  MainThreadQueue& _queue;
  std::map<std::string, std::string> _tokenNames;
  AttributionSettings _settings;
  bool _started = false;
  int _events = 0;
};

}  // namespace sdk
