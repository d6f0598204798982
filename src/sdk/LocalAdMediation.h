#pragma once

#include <map>
#include <string>
#include <vector>

#include "sdk/AdMediation.h"
#include "sdk/MainThreadQueue.h"
#include "sdk/ServiceConfig.h"
#include "sdk/SponsorCards.h"
#include "sdk/Timeline.h"

namespace sdk {

// How the local ad services behave (--ads).
enum class AdsMode {
  Simulated,  // loads take a moment; a shown ad is a sponsor card the player watches, skips or closes
  Instant,    // every ad is ready at once and a shown ad completes at once (the bot, tests)
  None,       // nothing ever loads
};
// "simulated", "instant", "none"; false for anything else.
bool ParseAdsMode(const std::string& text, AdsMode& out);

// The local ad mediation service. Results go through the main-thread queue, like a real
// service's. Tests can make loads and displays fail.
class LocalAdMediation final : public AdMediation {
 public:
  LocalAdMediation(MainThreadQueue& queue, Timeline& timeline, AdsMode mode,
                   ServiceConfig::Simulator settings, SponsorCards* cards = nullptr);

  void SetEvents(AdMediationEvents events) override { _events = std::move(events); }
  void SetSdkKey(const std::string& key) override { _hasKey = !key.empty(); }
  void Initialize() override;
  bool IsInitialized() const override { return _initialized; }
  void Load(AdKind kind, const std::string& adUnitId) override;
  bool IsReady(AdKind kind) const override;
  int Show(AdKind kind, const std::string& adUnitId, const std::string& placement) override;
  void CreateBanner(const std::string& adUnitId) override;
  void ShowBanner() override;
  void HideBanner() override;
  bool IsBannerVisible() const override { return _bannerVisible; }

  // ---- for tests and tools
  // The next `count` loads of that kind fail with `code`.
  void FailNextLoads(AdKind kind, int count, const std::string& code = "NoFill");
  // The next show of that kind fails to display with `code`.
  void FailNextDisplay(AdKind kind, const std::string& code = "AdDisplayFailed");
  int LoadRequests(AdKind kind) const;
  int InitializeRequests() const { return _initRequests; }
  int BannerShows() const { return _bannerShows; }
  AdsMode mode() const { return _mode; }
  // Ends the ad that is showing without its picture: completed = played to its end.
  void FinishShowing(bool completed);
  bool IsShowing() const { return _showing.show != 0; }

 private:
  struct Showing {
    int show = 0;
    AdKind kind = AdKind::Interstitial;
    std::string adUnitId, placement;
  };
  void Finish(bool completed);
  template <class F>
  void Post(F f);

  MainThreadQueue& _queue;
  Timeline& _timeline;
  AdsMode _mode;
  ServiceConfig::Simulator _settings;
  SponsorCards* _cards;
  AdMediationEvents _events;
  bool _hasKey = false;
  bool _initialized = false;
  bool _initializing = false;
  int _initRequests = 0;
  std::map<AdKind, bool> _ready, _loading;
  std::map<AdKind, int> _loadRequests, _failLoads;
  std::map<AdKind, std::string> _failLoadCode, _failDisplay;
  std::string _bannerUnit;
  bool _bannerCreated = false, _bannerVisible = false;
  int _bannerShows = 0;
  int _nextShow = 0;
  Showing _showing;
};

}  // namespace sdk
