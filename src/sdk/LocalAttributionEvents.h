#pragma once

#include "sdk/AttributionEvents.h"
#include "sdk/JsonLinesFile.h"

namespace sdk {

// The local second attribution service: each event is one line of attribution-events.jsonl
// ({"time", "event", "values"}).
class LocalAttributionEvents final : public AttributionEvents {
 public:
  explicit LocalAttributionEvents(JsonLinesFile file) : _file(std::move(file)) {}
  void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override;
  const JsonLinesFile& file() const { return _file; }

 private:
  JsonLinesFile _file;
};

}  // namespace sdk
