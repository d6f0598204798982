#pragma once

#include <map>
#include <string>

#include "sdk/AppOpenAds.h"
#include "sdk/LocalAdMediation.h"

namespace sdk {

// The local app-open ad service: loads by unit after a moment (or fail, by --ads or by tests);
// a shown ad is a sponsor card with a "Continue" button.
class LocalAppOpenAds final : public AppOpenAds {
 public:
  LocalAppOpenAds(MainThreadQueue& queue, Timeline& timeline, AdsMode mode, ServiceConfig::Simulator settings,
                  SponsorCards* cards = nullptr);

  void Initialize(std::function<void()> done) override;
  void Load(const std::string& adUnitId, std::function<void(int ad, const std::string& error)> done) override;
  void Show(int ad, AppOpenAdEvents events) override;
  void Destroy(int ad) override { _ads.erase(ad); }

  // ---- for tests and tools
  void FailNextLoads(int count) { _failLoads = count; }
  void FailNextPresent() { _failPresent = true; }
  int LoadRequests() const { return _loadRequests; }
  const std::string& LastUnit() const { return _lastUnit; }
  bool IsShowing() const { return _showing != 0; }
  // Ends the showing ad as the player's "Continue" would.
  void Dismiss();

 private:
  MainThreadQueue& _queue;
  Timeline& _timeline;
  AdsMode _mode;
  ServiceConfig::Simulator _settings;
  SponsorCards* _cards;
  std::map<int, std::string> _ads;
  int _nextAd = 0;
  int _failLoads = 0;
  bool _failPresent = false;
  int _loadRequests = 0;
  std::string _lastUnit;
  int _showing = 0;
  AppOpenAdEvents _events;
};

}  // namespace sdk
