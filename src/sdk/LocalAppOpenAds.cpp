/*
 * Plays out the life of an app-open ad: a load yields a numbered ad, a show takes that number, and
 * dismissing ends it. Waits run on the timeline, and results reach the caller through the queue.
 * The number 0 stands for no ad, both in a load's answer and in _showing.
 */
#include "sdk/LocalAppOpenAds.h"

#include <cmath>
#include <utility>

namespace sdk {

LocalAppOpenAds::LocalAppOpenAds(MainThreadQueue& queue, Timeline& timeline, AdsMode mode,
                                 ServiceConfig::Simulator settings, SponsorCards* cards)
    : _queue(queue), _timeline(timeline), _mode(mode), _settings(std::move(settings)), _cards(cards) {}

void LocalAppOpenAds::Initialize(std::function<void()> done) {
  const double delay = _mode == AdsMode::Instant ? 0.0 : _settings.initSeconds;
  _timeline.After(delay, [this, done = std::move(done)] { _queue.Post(done); });
}

void LocalAppOpenAds::Load(const std::string& adUnitId,
                           std::function<void(int ad, const std::string& error)> done) {
  ++_loadRequests;
  _lastUnit = adUnitId;
  const double delay = _mode == AdsMode::Instant ? 0.0 : _settings.loadSeconds;
  _timeline.After(delay, [this, adUnitId, done = std::move(done)] {
    int ad = 0;
    std::string error;
    // Failure is decided when the wait ends, so a FailNextLoads made during the wait still applies
    // to this load.
    if (_mode == AdsMode::None || _failLoads > 0) {
      if (_failLoads > 0) --_failLoads;
      error = "No fill.";
    } else {
      ad = ++_nextAd;
      _ads[ad] = adUnitId;
    }
    _queue.Post([done, ad, error] {
      if (done) done(ad, error);
    });
  });
}

void LocalAppOpenAds::Show(int ad, AppOpenAdEvents events) {
  if (!_ads.count(ad) || _showing != 0 || _failPresent) {
    _failPresent = false;
    _queue.Post([events] {
      if (events.failedToPresent) events.failedToPresent("The ad is not ready to be shown.");
    });
    return;
  }
  _showing = ad;
  _events = std::move(events);
  // The paid amount is in millionths: 0.0125 becomes 12500. Rounding matters because the product
  // can land just below a whole number, where a plain cast would lose one.
  const auto micros = static_cast<std::int64_t>(std::llround(_settings.appOpenRevenue * 1e6));
  _queue.Post([this, micros] {
    if (_events.presented) _events.presented();
    if (_events.impression) _events.impression();
    if (_events.paid) _events.paid("USD", micros);
  });
  if (_mode == AdsMode::Instant) {
    Dismiss();
    return;
  }
  SponsorCards::Card card;
  card.kind = AdKind::AppOpen;
  card.seconds = _settings.appOpenSeconds;
  card.sponsor = _settings.network;
  card.finished = [this, ad](bool) {
    // Numbers are not reused, so a late end for ad 1 cannot close ad 2.
    if (_showing == ad) Dismiss();
  };
  // Without a card on screen the timer alone ends the ad.
  if (!_cards || !_cards->Open(std::move(card)))
    _timeline.After(_settings.appOpenSeconds, [this, ad] {
      if (_showing == ad) Dismiss();
    });
}

void LocalAppOpenAds::Dismiss() {
  if (_showing == 0) return;
  if (_cards && _cards->IsOpen()) {
    _cards->Close(true);  // comes back through the card's finished handler
    // If the handler's nested call has already ended the ad, stop here, or dismissed would be
    // posted twice.
    if (_showing == 0) return;
  }
  _ads.erase(_showing);
  _showing = 0;
  AppOpenAdEvents events = std::exchange(_events, AppOpenAdEvents{});
  _queue.Post([events] {
    if (events.dismissed) events.dismissed();
  });
}

}  // namespace sdk
