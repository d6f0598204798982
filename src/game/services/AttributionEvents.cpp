/*
 * Routes each event either to the plugged-in reporter or, while none is set, into one process-wide
 * list.
 */
#include "game/services/AttributionEvents.h"

namespace game {
namespace {

AttributionReporter* g_reporter = nullptr;
constexpr std::size_t kRecordLimit = 256;

}  // namespace

void SetAttributionReporter(AttributionReporter* reporter) { g_reporter = reporter; }

std::vector<RecordedAttributionEvent>& RecordedAttributionEvents() {
  static std::vector<RecordedAttributionEvent> events;
  return events;
}

void TrackAttributionEvent(const std::string& name, const AttributionParams& params) {
  if (g_reporter) {
    g_reporter->TrackEvent(name, params);
    return;
  }
  auto& events = RecordedAttributionEvents();
  // Dropping the oldest entry first makes room, so event 257 pushes out event 1.
  if (events.size() >= kRecordLimit) events.erase(events.begin());
  events.push_back({name, params});
}

}  // namespace game
