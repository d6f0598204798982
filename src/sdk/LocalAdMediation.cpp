/*
 * Plays the part of an ad service locally, with timers for its delays and settable failures. Load
 * makes a kind ready after a delay, Show uses that ad up and opens a sponsor card or a timer, and
 * Finish ends the show. Results go to the handlers through the main-thread queue, while the state
 * itself changes straight away. _showing holds the current full-screen ad, and its show number is
 * 0 when there is none.
 */
#include "sdk/LocalAdMediation.h"

#include <utility>

namespace sdk {

// On an unknown word `out` keeps its value and the result is false.
bool ParseAdsMode(const std::string& text, AdsMode& out) {
  if (text == "simulated")
    out = AdsMode::Simulated;
  else if (text == "instant")
    out = AdsMode::Instant;
  else if (text == "none")
    out = AdsMode::None;
  else
    return false;
  return true;
}

LocalAdMediation::LocalAdMediation(MainThreadQueue& queue, Timeline& timeline, AdsMode mode,
                                   ServiceConfig::Simulator settings, SponsorCards* cards)
    : _queue(queue), _timeline(timeline), _mode(mode), _settings(std::move(settings)), _cards(cards) {}

// Handlers are looked up when the result arrives, so handlers replaced in between are the ones
// that answer.
template <class F>
void LocalAdMediation::Post(F f) {
  // Queued results and timers capture `this`, so the object has to outlive them.
  _queue.Post([this, f = std::move(f)] { f(_events); });
}

// Each request is counted, but `initialized` is reported once: a call during or after the start
// adds nothing.
void LocalAdMediation::Initialize() {
  ++_initRequests;
  if (_initialized || _initializing) return;
  _initializing = true;
  const double delay = _mode == AdsMode::Instant ? 0.0 : _settings.initSeconds;
  _timeline.After(delay, [this] {
    _initializing = false;
    _initialized = true;
    Post([](AdMediationEvents& e) {
      if (e.initialized) e.initialized();
    });
  });
}

void LocalAdMediation::Load(AdKind kind, const std::string& adUnitId) {
  (void)adUnitId;
  ++_loadRequests[kind];
  // While a load is under way nothing is posted here, because the pending timer will answer for
  // both requests.
  if (_loading[kind] || _ready[kind]) {
    // A unit already held or under way answers like a completed load.
    if (_ready[kind])
      Post([kind](AdMediationEvents& e) {
        if (e.loaded) e.loaded(kind);
      });
    return;
  }
  _loading[kind] = true;
  const double delay = _mode == AdsMode::Instant ? 0.0 : _settings.loadSeconds;
  _timeline.After(delay, [this, kind] {
    _loading[kind] = false;
    std::string failure;
    // Checked before the requested failures, so this mode does not use them up.
    if (_mode == AdsMode::None) {
      failure = "NoFill";
    } else if (_failLoads[kind] > 0) {
      // Counted per finished load: after FailNextLoads with 2, two loads fail and the third
      // succeeds.
      --_failLoads[kind];
      failure = _failLoadCode[kind].empty() ? "NoFill" : _failLoadCode[kind];
    }
    if (!failure.empty()) {
      AdError error{failure, "No ad to show"};
      Post([kind, error](AdMediationEvents& e) {
        if (e.loadFailed) e.loadFailed(kind, error);
      });
      return;
    }
    // Set before the result is posted, so a `loaded` handler can call Show directly.
    _ready[kind] = true;
    Post([kind](AdMediationEvents& e) {
      if (e.loaded) e.loaded(kind);
    });
  });
}

bool LocalAdMediation::IsReady(AdKind kind) const {
  auto it = _ready.find(kind);
  return it != _ready.end() && it->second;
}

// Each call gets its own number, failed ones included. Readiness is tested first, so a failure set
// by FailNextDisplay waits until an ad is ready, and is then taken once.
int LocalAdMediation::Show(AdKind kind, const std::string& adUnitId, const std::string& placement) {
  const int show = ++_nextShow;
  std::string failure;
  if (!IsReady(kind))
    failure = "AdNotReady";
  else if (!_failDisplay[kind].empty())
    failure = std::exchange(_failDisplay[kind], std::string());
  else if (IsShowing())
    failure = "FullscreenAdAlreadyShowing";
  if (!failure.empty()) {
    // A failed show also uses up the ad; the kind has to be loaded again.
    _ready[kind] = false;
    AdError error{failure, "The ad could not be shown"};
    Post([kind, show, error](AdMediationEvents& e) {
      if (e.displayFailed) e.displayFailed(kind, show, error);
    });
    return show;
  }
  _ready[kind] = false;
  _showing = {show, kind, adUnitId, placement};
  const double revenue = kind == AdKind::Rewarded ? _settings.rewardedRevenue : _settings.interstitialRevenue;
  AdImpression impression{adUnitId, _settings.network, placement, revenue};
  Post([kind, show, impression](AdMediationEvents& e) {
    if (e.displayed) e.displayed(kind, show);
    if (e.revenuePaid) e.revenuePaid(kind, impression);
  });
  // The show is over before Show returns, counted as watched to the end; the handlers still hear
  // of it through the queue.
  if (_mode == AdsMode::Instant) {
    Finish(true);
    return show;
  }
  const double seconds = kind == AdKind::Rewarded ? _settings.rewardedSeconds : _settings.interstitialSeconds;
  SponsorCards::Card card;
  card.kind = kind;
  card.seconds = seconds;
  card.skipAfter = _settings.skipAfterSeconds;
  card.sponsor = _settings.network;
  // Comparing numbers keeps a late ending of an earlier show from finishing the one now running.
  card.finished = [this, show](bool completed) {
    if (_showing.show == show) Finish(completed);
  };
  card.clicked = [this, kind, show] {
    Post([kind, show](AdMediationEvents& e) {
      if (e.clicked) e.clicked(kind, show);
    });
  };
  if (!_cards || !_cards->Open(std::move(card))) {
    // Nothing to draw on: the ad plays out unseen.
    _timeline.After(seconds, [this, show] {
      if (_showing.show == show) Finish(true);
    });
  }
  return show;
}

// An open card is closed with the result rather than calling Finish here; without one the show is
// finished directly.
void LocalAdMediation::FinishShowing(bool completed) {
  if (!IsShowing()) return;
  if (_cards && _cards->IsOpen())
    _cards->Close(completed);
  else
    Finish(completed);
}

// The state is emptied first, so a second call finds number 0 and returns, and `hidden` is posted
// once per show.
void LocalAdMediation::Finish(bool completed) {
  const Showing showing = std::exchange(_showing, Showing{});
  if (showing.show == 0) return;
  const AdKind kind = showing.kind;
  const int show = showing.show;
  Post([kind, show, completed](AdMediationEvents& e) {
    // The reward comes before `hidden`, and only for a rewarded ad watched to the end.
    if (kind == AdKind::Rewarded && completed && e.rewardReceived) e.rewardReceived(show);
    if (e.hidden) e.hidden(kind, show);
  });
}

// Loads the banner without showing it; the load result is reported under the Banner kind.
void LocalAdMediation::CreateBanner(const std::string& adUnitId) {
  _bannerUnit = adUnitId;
  _bannerCreated = true;
  const double delay = _mode == AdsMode::Instant ? 0.0 : _settings.loadSeconds;
  _timeline.After(delay, [this] {
    if (_mode == AdsMode::None) {
      AdError error{"NoFill", "No ad to show"};
      Post([error](AdMediationEvents& e) {
        if (e.loadFailed) e.loadFailed(AdKind::Banner, error);
      });
      return;
    }
    Post([](AdMediationEvents& e) {
      if (e.loaded) e.loaded(AdKind::Banner);
    });
  });
}

// Needs CreateBanner first. Each call posts another paid impression, even if the banner is already
// visible. In mode None the banner counts as visible, but nothing is drawn or paid.
void LocalAdMediation::ShowBanner() {
  if (!_bannerCreated) return;
  _bannerVisible = true;
  ++_bannerShows;
  if (_mode == AdsMode::None) return;
  if (_cards) _cards->SetBannerVisible(true);
  AdImpression impression{_bannerUnit, _settings.network, "", _settings.bannerRevenue};
  Post([impression](AdMediationEvents& e) {
    if (e.revenuePaid) e.revenuePaid(AdKind::Banner, impression);
  });
}

void LocalAdMediation::HideBanner() {
  _bannerVisible = false;
  if (_cards) _cards->SetBannerVisible(false);
}

// Replaces an earlier count rather than adding to it. An empty code is reported as "NoFill".
void LocalAdMediation::FailNextLoads(AdKind kind, int count, const std::string& code) {
  _failLoads[kind] = count;
  _failLoadCode[kind] = code;
}

// An empty code cancels a failure that has not been used yet.
void LocalAdMediation::FailNextDisplay(AdKind kind, const std::string& code) { _failDisplay[kind] = code; }

int LocalAdMediation::LoadRequests(AdKind kind) const {
  auto it = _loadRequests.find(kind);
  return it == _loadRequests.end() ? 0 : it->second;
}

}  // namespace sdk
