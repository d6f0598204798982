#pragma once

#include <string>
#include <utility>
#include <vector>

namespace game {

// Named attribution events with text parameters. The attribution service plugs its reporter in
// with SetAttributionReporter; until one is set, events are recorded (the most recent kept) so
// the callers can be checked.
using AttributionParams = std::vector<std::pair<std::string, std::string>>;

class AttributionReporter {
 public:
  virtual ~AttributionReporter() = default;
  virtual void TrackEvent(const std::string& name, const AttributionParams& params) = 0;
};

struct RecordedAttributionEvent {
  std::string name;
  AttributionParams params;
};

// nullptr goes back to recording.
void SetAttributionReporter(AttributionReporter* reporter);
void TrackAttributionEvent(const std::string& name, const AttributionParams& params);
// The events recorded while no reporter was set, oldest first.
std::vector<RecordedAttributionEvent>& RecordedAttributionEvents();

}  // namespace game
