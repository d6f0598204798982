#include "sdk/LocalServices.h"

#include <utility>

#include "engine/core/World.h"

namespace sdk {

namespace {

// Keeps an empty folder empty; joining it would give a bare file name in the working directory.
std::filesystem::path In(const std::filesystem::path& dir, const char* name) {
  return dir.empty() ? std::filesystem::path() : dir / name;
}

}  // namespace

LocalServices::LocalServices(Options options, engine::World* world)
    : _config(std::move(options.config)), _world(world) {
  _problems = _config.problems;
  const auto& dir = options.dataDir;
  const size_t cap = _config.recordMaxBytes;
  _ads = std::make_unique<LocalAdMediation>(_queue, _timeline, options.ads, _config.simulator, &_cards);
  _appOpen = std::make_unique<LocalAppOpenAds>(_queue, _timeline, options.ads, _config.simulator, &_cards);
  _analytics = std::make_unique<LocalAnalytics>(JsonLinesFile(In(dir, "analytics.jsonl"), cap), _timeline);
  _remoteConfig = std::make_unique<LocalRemoteConfig>(_timeline);
  if (!options.remoteConfigFile.empty()) _remoteConfig->LoadServerValues(options.remoteConfigFile, _problems);
  // Turned round from name-to-token into token-to-name. Empty tokens are skipped, since they would
  // all share one key; if two names hold the same token, the later name in map order wins.
  std::map<std::string, std::string> tokenNames;
  for (const auto& [name, token] : _config.attributionTokens)
    if (!token.empty()) tokenNames[token] = name;
  _attribution = std::make_unique<LocalAttribution>(JsonLinesFile(In(dir, "attribution.jsonl"), cap), _queue,
                                                    tokenNames);
  _attributionEvents =
      std::make_unique<LocalAttributionEvents>(JsonLinesFile(In(dir, "attribution-events.jsonl"), cap));
  _notifications = std::make_unique<LocalNotifications>(In(dir, "notifications.json"), _queue,
                                                        _config.notificationExpireHours);
  if (options.launchNotification != 0) _notifications->SetLaunchNotification(options.launchNotification);
  NetworkReachability reach;
  if (LocalReachability::Parse(_config.reachability, reach))
    _reachability.SetStatus(reach);
  else
    _problems.push_back(
        "service configuration: \"reachability\": unknown status; ReachableViaLocalAreaNetwork is used");

  _services.queue = &_queue;
  _services.config = &_config;
  _services.ads = _ads.get();
  _services.appOpenAds = _appOpen.get();
  _services.analytics = _analytics.get();
  _services.remoteConfig = _remoteConfig.get();
  _services.attribution = _attribution.get();
  _services.attributionEvents = _attributionEvents.get();
  _services.notifications = _notifications.get();
  _services.reachability = &_reachability;
  Services::SetCurrent(&_services);

  // The callback captures this, so DetachWorld must remove it before this object goes.
  if (_world)
    _system = _world->AddSystem(engine::FramePhase::BeginFrame,
                                [this] { Advance(_world->time().unscaledDeltaTime); });
}

LocalServices::~LocalServices() {
  DetachWorld();
  // Another set may have been made current since; that one is left in place.
  if (&Services::Current() == &_services) Services::SetCurrent(nullptr);
}

void LocalServices::DetachWorld() {
  if (_world && _system) _world->RemoveSystem(_system);
  // Cleared so that the destructor's second call does nothing.
  _world = nullptr;
  _system = 0;
}

void LocalServices::Advance(double seconds) {
  _timeline.Advance(seconds);
  _cards.Advance(seconds);
  // Drained last, so work posted during the two advances above runs in the same frame.
  _queue.Drain();
}

}  // namespace sdk
