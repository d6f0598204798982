#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "sdk/LocalAdMediation.h"
#include "sdk/LocalAnalytics.h"
#include "sdk/LocalAppOpenAds.h"
#include "sdk/LocalAttribution.h"
#include "sdk/LocalAttributionEvents.h"
#include "sdk/LocalNotifications.h"
#include "sdk/LocalRemoteConfig.h"
#include "sdk/Services.h"
#include "sdk/SponsorCards.h"
#include "sdk/Timeline.h"

namespace engine {
class World;
}

namespace sdk {

// Every outside service as a local stand-in, made current (Services::Current) for as long as it
// lives. Its records go to the data folder: analytics.jsonl, attribution.jsonl,
// attribution-events.jsonl and notifications.json. Given a world, it hooks into the frame: at the
// start of each frame the stand-ins advance by the unscaled frame time and the main-thread queue
// is drained. Without a world, Advance() does the same (tests).
class LocalServices {
 public:
  struct Options {
    std::filesystem::path dataDir;  // empty: nothing is written to disk
    ServiceConfig config;
    AdsMode ads = AdsMode::Simulated;
    std::filesystem::path remoteConfigFile;  // empty: no remote values
    int launchNotification = 0;              // 0: a normal launch
  };

  LocalServices(Options options, engine::World* world = nullptr);
  ~LocalServices();
  LocalServices(const LocalServices&) = delete;
  LocalServices& operator=(const LocalServices&) = delete;

  // Leaves the world's frame (before the world goes; the services stay current, so objects torn
  // down with the world can still reach them).
  void DetachWorld();

  // One frame of the services: the stand-ins' timeline, the sponsor card, then the queue.
  void Advance(double seconds);

  // What was wrong in the configuration and the remote configuration file.
  const std::vector<std::string>& problems() const { return _problems; }

  const Services& services() const { return _services; }
  MainThreadQueue& queue() { return _queue; }
  Timeline& timeline() { return _timeline; }
  SponsorCards& cards() { return _cards; }
  LocalAdMediation& ads() { return *_ads; }
  LocalAppOpenAds& appOpenAds() { return *_appOpen; }
  LocalAnalytics& analytics() { return *_analytics; }
  LocalRemoteConfig& remoteConfig() { return *_remoteConfig; }
  LocalAttribution& attribution() { return *_attribution; }
  LocalAttributionEvents& attributionEvents() { return *_attributionEvents; }
  LocalNotifications& notifications() { return *_notifications; }
  LocalReachability& reachability() { return _reachability; }
  const ServiceConfig& config() const { return _config; }

 private:
  ServiceConfig _config;
  MainThreadQueue _queue;
  Timeline _timeline;
  SponsorCards _cards;
  LocalReachability _reachability;
  std::unique_ptr<LocalAdMediation> _ads;
  std::unique_ptr<LocalAppOpenAds> _appOpen;
  std::unique_ptr<LocalAnalytics> _analytics;
  std::unique_ptr<LocalRemoteConfig> _remoteConfig;
  std::unique_ptr<LocalAttribution> _attribution;
  std::unique_ptr<LocalAttributionEvents> _attributionEvents;
  std::unique_ptr<LocalNotifications> _notifications;
  Services _services;
  std::vector<std::string> _problems;
  engine::World* _world = nullptr;
  int _system = 0;
};

}  // namespace sdk
