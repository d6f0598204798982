/*
 * Connects the game to two attribution services, both looked up through sdk::Services at the
 * moment of use. The first gets its settings and log callbacks in Init; after that a level becomes
 * a token name, AttributionTokens::Get turns the name into the configured token, and
 * TrackSimpleEvent sends it. The second takes events by plain name through SendAttributionEvent.
 * The senders check that their service exists, not isEnabled, and do nothing without it.
 */
#include "game/services/AttributionManager.h"

#include <vector>

#include "engine/core/Log.h"
#include "game/services/AttributionEventNames.h"
#include "game/services/AttributionTokens.h"
#include "sdk/Services.h"

namespace game {

namespace {

// Identifiers and tokens never reach the log; a person sees only whether one was sent.
constexpr const char* kHidden = "(hidden)";

}  // namespace

std::string AttributionTokens::Get(const std::string& name) {
  const sdk::ServiceConfig* config = sdk::Services::Current().config;
  // A missing configuration and an unknown name both give an empty token, which TrackSimpleEvent
  // takes as nothing to send.
  if (!config) return "";
  auto it = config->attributionTokens.find(name);
  return it == config->attributionTokens.end() ? "" : it->second;
}

void SendAttributionEvent(const std::string& name, const std::map<std::string, std::string>& values) {
  if (sdk::AttributionEvents* events = sdk::Services::Current().attributionEvents)
    events->SendEvent(name, values);
}

std::string AttributionManager::Describe(const char* heading, const sdk::AttributionResult& result,
                                         bool withRetry) {
  std::string text = heading;
  // A field the service left out adds no line, while a present secret one still shows its label
  // with the placeholder.
  auto line = [&](const char* label, const std::optional<std::string>& value, bool secret) {
    if (value) text += std::string("\n") + label + (secret ? kHidden : *value);
  };
  line("Message: ", result.message, false);
  line("Timestamp: ", result.timestamp, false);
  line("Adid: ", result.adid, true);
  line("EventToken: ", result.eventToken, true);
  line("CallbackId: ", result.callbackId, false);
  line("JsonResponse: ", result.jsonResponse, false);
  if (withRetry) text += std::string("\nWillRetry: ") + (result.willRetry ? "True" : "False");
  return text;
}

void AttributionManager::Init() {
  // Set before the service check, so isInitialized() turns true even when there is nothing to
  // start and isEnabled stays false.
  _initialized = true;
  sdk::Attribution* attribution = sdk::Services::Current().attribution;
  if (!attribution) {
    engine::Log::Warning("No attribution service: attribution events are off");
    return;
  }
  sdk::AttributionSettings settings;
  if (const sdk::ServiceConfig* config = sdk::Services::Current().config)
    settings.appToken = config->attributionAppToken;
  settings.environment = "production";
  settings.logLevel = "info";
  settings.logger = [](const std::string& line) { engine::Log::Info(line); };
  settings.eventSuccess = [](const sdk::AttributionResult& r) {
    engine::Log::Info(Describe("Event tracked successfully!", r, false));
  };
  settings.eventFailure = [](const sdk::AttributionResult& r) {
    engine::Log::Info(Describe("Event tracking failed!", r, true));
  };
  settings.sessionSuccess = [](const sdk::AttributionResult& r) {
    // The argument is const, so a copy is stripped of the two event fields; Describe then leaves
    // their lines out of a session report.
    sdk::AttributionResult session = r;
    session.eventToken.reset();
    session.callbackId.reset();
    engine::Log::Info(Describe("Session tracked successfully!", session, false));
  };
  settings.sessionFailure = [](const sdk::AttributionResult& r) {
    sdk::AttributionResult session = r;
    session.eventToken.reset();
    session.callbackId.reset();
    engine::Log::Info(Describe("Session tracking failed!", session, true));
  };
  attribution->Start(std::move(settings));
  isEnabled = true;
}

void AttributionManager::TrackSimpleEvent(const std::string& token) {
  if (token.empty()) return;
  if (sdk::Attribution* attribution = sdk::Services::Current().attribution)
    attribution->TrackEvent(token, {});
}

void AttributionManager::TrackSimpleEvent(const std::string& token, const std::string& paramName,
                                          int paramValue) {
  if (token.empty()) return;
  if (sdk::Attribution* attribution = sdk::Services::Current().attribution)
    attribution->TrackEvent(token, {{paramName, std::to_string(paramValue)}});
}

void AttributionManager::TrackLevelBaseEvent(int level) {
  static const char* const kLevels[] = {AttributionTokens::level_1, AttributionTokens::level_2,
                                        AttributionTokens::level_3, AttributionTokens::level_4,
                                        AttributionTokens::level_5};
  // This range check guards the array index below: level 3 reads kLevels[2], "level_3", while 0 or
  // 6 would read outside the array.
  if (level < 1 || level > 5) return;
  TrackSimpleEvent(AttributionTokens::Get(kLevels[level - 1]));
}

}  // namespace game
