#pragma once

#include "sdk/AdMediation.h"
#include "sdk/Analytics.h"
#include "sdk/AppOpenAds.h"
#include "sdk/Attribution.h"
#include "sdk/AttributionEvents.h"
#include "sdk/MainThreadQueue.h"
#include "sdk/Notifications.h"
#include "sdk/Reachability.h"
#include "sdk/RemoteConfig.h"
#include "sdk/ServiceConfig.h"

namespace sdk {

// The outside services the game talks to, as the front end set them up. Any pointer may be null
// (that service is absent); the game then does without it. The queue is where results reach the
// main thread; it is drained once per frame.
struct Services {
  MainThreadQueue* queue = nullptr;
  const ServiceConfig* config = nullptr;
  AdMediation* ads = nullptr;
  AppOpenAds* appOpenAds = nullptr;
  Analytics* analytics = nullptr;
  RemoteConfig* remoteConfig = nullptr;
  Attribution* attribution = nullptr;
  AttributionEvents* attributionEvents = nullptr;
  Notifications* notifications = nullptr;
  Reachability* reachability = nullptr;

  // The current set (an empty one when none was set).
  static const Services& Current();
  static void SetCurrent(const Services* services);
};

}  // namespace sdk
