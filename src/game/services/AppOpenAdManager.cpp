/*
 * Keeps at most one app-open ad and shows it on request. LoadAOA asks for the current tier;
 * OnLoaded either stores the ad with its load time or moves on to the next tier. After an ad is
 * dismissed or fails to present, it is dropped and a new load starts. Service callbacks carry the
 * generation they were made in and do nothing once Reset has raised it.
 */
#include "game/services/AppOpenAdManager.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "sdk/Services.h"

namespace game {

namespace {

std::unique_ptr<AppOpenAdManager>& Slot() {
  static std::unique_ptr<AppOpenAdManager> slot;
  return slot;
}

// Loads answered for a manager that was replaced (Reset) are dropped.
int& Generation() {
  static int generation = 0;
  return generation;
}

}  // namespace

AppOpenAdManager& AppOpenAdManager::Instance() {
  // Created on first use, and again on the first use after Reset.
  if (!Slot()) Slot() = std::make_unique<AppOpenAdManager>();
  return *Slot();
}

void AppOpenAdManager::Reset() {
  Slot().reset();
  ++Generation();
}

void AppOpenAdManager::LoadAOA() {
  sdk::AppOpenAds* service = sdk::Services::Current().appOpenAds;
  if (!service) return;
  std::string unit;
  if (const sdk::ServiceConfig* config = sdk::Services::Current().config) {
    // Tiers count from 1 and the array from 0: tier 2 reads entry 1, tier 3 entry 2, and anything
    // else entry 0.
    const int index = tierIndex == 2 ? 1 : tierIndex == 3 ? 2 : 0;
    unit = config->appOpenTiers[static_cast<size_t>(index)];
  }
  engine::Log::Info("Start request Open App Ads Tier " + std::to_string(tierIndex));
  const int generation = Generation();
  service->Load(unit, [generation](int loaded, const std::string& error) {
    // Tested before Instance(), which would otherwise create a new manager just to receive an old
    // answer.
    if (generation != Generation()) return;
    Instance().OnLoaded(loaded, error);
  });
}

void AppOpenAdManager::OnLoaded(int loaded, const std::string& error) {
  if (loaded == 0) {
    engine::Log::Info("Failed to load the ad. (reason: " + error + "), tier " + std::to_string(tierIndex));
    // Failures at tiers 1 and 2 load the next tier at once. A failure at 3 gives 4, which resets
    // to 1 and ends the round without another request.
    tierIndex += 1;
    if (tierIndex > 3) {
      tierIndex = 1;
      return;
    }
    LoadAOA();
    return;
  }
  // The ad being replaced is destroyed, unless the service returned the same handle again.
  if (ad != 0 && ad != loaded)
    if (sdk::AppOpenAds* service = sdk::Services::Current().appOpenAds) service->Destroy(ad);
  ad = loaded;
  tierIndex = 1;
  loadTime = engine::Clock::Current().UtcNow();
  if (!showFirstOpen && ConfigOpenApp) {
    ShowAdIfAvailable();
    showFirstOpen = true;
  }
}

bool AppOpenAdManager::IsAdAvailable() const {
  if (ad == 0) return false;
  // The age is compared in ticks, and an ad exactly kValidHours old no longer counts as available.
  const std::int64_t age = engine::Clock::Current().UtcNow().TicksSince(loadTime);
  return static_cast<double>(age) < kValidHours * static_cast<double>(engine::DateTime::TicksPerHour);
}

void AppOpenAdManager::DropAd() {
  if (ad != 0)
    if (sdk::AppOpenAds* service = sdk::Services::Current().appOpenAds) service->Destroy(ad);
  // Cleared even without a service, so IsAdAvailable refuses the old handle from here on.
  ad = 0;
}

void AppOpenAdManager::ShowAdIfAvailable() {
  if (!IsAdAvailable() || isShowingAd) return;
  sdk::AppOpenAds* service = sdk::Services::Current().appOpenAds;
  if (!service) return;
  const int generation = Generation();
  auto mine = [generation] { return generation == Generation(); };
  sdk::AppOpenAdEvents events;
  events.presented = [mine] {
    if (!mine()) return;
    engine::Log::Info("Displayed app open ad");
    Instance().isShowingAd = true;
  };
  events.impression = [mine] {
    if (mine()) engine::Log::Info("Recorded ad impression");
  };
  events.paid = [mine](const std::string& currency, std::int64_t micros) {
    if (mine())
      engine::Log::Info("Received paid event. (currency: " + currency + ", value: " + std::to_string(micros));
  };
  events.dismissed = [mine] {
    if (!mine()) return;
    engine::Log::Info("Closed app open ad");
    AppOpenAdManager& self = Instance();
    // The used ad goes first, so the load that follows starts with no ad held.
    self.DropAd();
    self.isShowingAd = false;
    self.LoadAOA();
  };
  // isShowingAd is raised only in presented, so an ad that never got that far leaves no flag to
  // clear.
  events.failedToPresent = [mine](const std::string& message) {
    if (!mine()) return;
    engine::Log::Info("Failed to present the ad (reason: " + message + ")");
    AppOpenAdManager& self = Instance();
    self.DropAd();
    self.LoadAOA();
  };
  service->Show(ad, std::move(events));
}

}  // namespace game
