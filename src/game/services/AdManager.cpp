/*
 * Loads and shows ads through the mediation service and turns its events into retries, answers to
 * the game and revenue records. Start registers the handlers and repeats Initialize until
 * OnInitialized arrives, which requests the first interstitial and rewarded ad and creates the
 * banner. A failed load is retried after a growing delay, and a closed ad leads to the next load.
 * One rewarded callback is held at a time, and AnswerPending hands it its result once. Both
 * full-screen kinds share isInterShowing and the time stamp behind the interstitial cooldown.
 */
#include "game/services/AdManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/foundation/DataManager.h"
#include "game/services/AdShelterManager.h"
#include "game/services/AnalyticHelper.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/AttributionEventNames.h"
#include "sdk/Services.h"

namespace game {

namespace {

sdk::AdMediation* Ads() { return sdk::Services::Current().ads; }

// Falls back to a default-built config, so callers can read ids without a null test; being static,
// it outlives the returned reference.
const sdk::ServiceConfig& Config() {
  static const sdk::ServiceConfig none;
  const sdk::ServiceConfig* config = sdk::Services::Current().config;
  return config ? *config : none;
}

}  // namespace

const char* NameOf(RewardPlacement placement) {
  switch (placement) {
    case RewardPlacement::Unknow: return "Unknow";
    case RewardPlacement::Booster: return "Booster";
    case RewardPlacement::SkinShop: return "SkinShop";
    case RewardPlacement::UpgradeShelter: return "UpgradeShelter";
    case RewardPlacement::Trader2x: return "Trader2x";
    case RewardPlacement::UpgradePlayerLoot: return "UpgradePlayerLoot";
    case RewardPlacement::UpgradePlayerSpeed: return "UpgradePlayerSpeed";
    case RewardPlacement::Revive: return "Revive";
  }
  return "Unknow";
}

// Doubles per attempt and stops growing at the sixth: attempt 1 waits 2 seconds, 3 waits 8, 6 and
// above wait 64. A negative attempt counts as 0 and gives 1.
double AdManager::RetryDelaySeconds(int attempt) { return std::pow(2.0, std::min(6, std::max(0, attempt))); }

double AdManager::Now() const { return engine::Time::time(); }

void AdManager::Awake() { SingletonComponent<AdManager>::Awake(); }

void AdManager::Start() {
  if (Instance() != this) return;
  sdk::AdMediation* ads = Ads();
  if (!ads) {
    engine::Log::Warning("No ad service: ads are off");
    return;
  }
  // Handlers hold a handle, never the manager itself: a result that arrives after the manager
  // went does nothing.
  engine::Ref<AdManager> self(this);
  // Wraps a method whose parameters match the event's. Displayed, clicked and hidden are written
  // out below because their methods do not take the show number.
  auto with = [self](auto method) {
    return [self, method](auto&&... args) {
      if (AdManager* m = self.Get()) (m->*method)(std::forward<decltype(args)>(args)...);
    };
  };
  sdk::AdMediationEvents events;
  events.initialized = with(&AdManager::OnInitialized);
  events.loaded = with(&AdManager::OnLoaded);
  events.loadFailed = with(&AdManager::OnLoadFailed);
  events.displayFailed = with(&AdManager::OnDisplayFailed);
  events.displayed = [self](sdk::AdKind kind, int) {
    if (AdManager* m = self.Get()) m->OnDisplayed(kind);
  };
  events.clicked = [self](sdk::AdKind kind, int) {
    if (AdManager* m = self.Get()) m->OnClicked(kind);
  };
  events.hidden = [self](sdk::AdKind kind, int) {
    if (AdManager* m = self.Get()) m->OnHidden(kind);
  };
  events.rewardReceived = with(&AdManager::OnRewardReceived);
  events.revenuePaid = with(&AdManager::OnRevenuePaid);
  // Registered before InitRoutine makes its first Initialize call, so the initialized event has a
  // handler to reach.
  ads->SetEvents(std::move(events));
  ads->SetSdkKey(Config().mediationSdkKey);
  StartCoroutine(InitRoutine());
}

void AdManager::OnDestroy() {
  // A duplicate must not go further, or it would remove the handlers of the manager in use.
  if (Instance() != this) return;
  if (sdk::AdMediation* ads = Ads()) ads->SetEvents({});
  _actionCloseAd = nullptr;
}

// The flag is looked at again only after the wait, so an initialization that finishes within
// initRetrySeconds takes a single Initialize call; otherwise the call is repeated at that
// interval.
engine::Task AdManager::InitRoutine() {
  while (!isInited) {
    if (sdk::AdMediation* ads = Ads()) ads->Initialize();
    co_await engine::WaitForSeconds(initRetrySeconds);
  }
}

void AdManager::OnInitialized() {
  // Repeated Initialize calls may bring more than one event; a second must not create another
  // banner.
  if (isInited) return;
  isInited = true;
  SetUpInterstitial();
  SetUpRewarded();
  SetUpBanner();
}

void AdManager::SetUpInterstitial() { LoadInterstitial(); }
void AdManager::SetUpRewarded() { LoadRewardedAd(); }

void AdManager::SetUpBanner() {
  if (sdk::AdMediation* ads = Ads()) {
    ads->CreateBanner(Config().bannerAdUnitId);
    _bannerCreated = true;
  }
}

// ---- interstitials

void AdManager::LoadInterstitial() {
  // Allows one request at a time. The flag is cleared when a load ends, a display fails or the ad
  // is hidden, and those handlers must clear it before they load again.
  if (isRequestingInter) return;
  isRequestingInter = true;
  engine::Log::Info("Loading Inter...");
  if (sdk::AdMediation* ads = Ads()) ads->Load(sdk::AdKind::Interstitial, Config().interstitialAdUnitId);
}

// More than a query: past the cooldown, a missing ad starts a load. With an interval of 60 and the
// last ad at 100, it answers false until 160 without asking the service.
bool AdManager::IsInterstitialLoaded() {
  const double cooldown = AdShelterManager::CurrentShowAdsInterval();
  if (Now() - lastTimeWatchInter < cooldown) return false;
  sdk::AdMediation* ads = Ads();
  if (ads && ads->IsReady(sdk::AdKind::Interstitial)) return true;
  LoadInterstitial();
  return false;
}

// Does not test readiness or the cooldown itself; IsInterstitialLoaded does both and belongs
// before this call.
void AdManager::ShowInterstitial() {
  isInterShowing = true;
  AppOpenAdManager::ResumeFromAds = true;
  if (sdk::AdMediation* ads = Ads()) ads->Show(sdk::AdKind::Interstitial, Config().interstitialAdUnitId, "");
}

// ---- rewarded

void AdManager::LoadRewardedAd() {
  if (isRequestingReward) return;
  isRequestingReward = true;
  engine::Log::Info("Loading Reward...");
  if (sdk::AdMediation* ads = Ads()) ads->Load(sdk::AdKind::Rewarded, Config().rewardedAdUnitId);
}

bool AdManager::IsRewardVideoLoaded() {
  sdk::AdMediation* ads = Ads();
  const bool ready = ads && ads->IsReady(sdk::AdKind::Rewarded);
  if (!ready) LoadRewardedAd();
  return ready;
}

void AdManager::ShowRewardVideo(CloseCallback actionCloseAd, RewardPlacement placement) {
  // A callback still waiting from an earlier show is dropped here without an answer.
  _actionCloseAd = nullptr;
  _pendingShow = 0;
  isInterShowing = true;
  _actionCloseAd = std::move(actionCloseAd);
  AppOpenAdManager::ResumeFromAds = true;
  int level = 0;
  if (DataManager* root = DataManager::Instance())
    if (UserProfileController* profile = root->userProfile.Get())
      level = profile->GetCurrentRegionBuildingLevel(1);
  SendAttributionEvent(AttributionEventNames::kRewardedVideo,
                       {{"level", std::to_string(level)}, {"position", NameOf(placement)}});
  sdk::AdMediation* ads = Ads();
  if (!ads) {
    AnswerPending(false, 0);
    return;
  }
  // Should the service raise an event inside Show, _pendingShow is still 0 and AnswerPending
  // accepts it; afterwards the number ties answers to this show.
  _pendingShow = ads->Show(sdk::AdKind::Rewarded, Config().rewardedAdUnitId, NameOf(placement));
}

// A 0 on either side matches anything; otherwise the numbers must agree, so with show 5 pending, a
// late reward for show 4 is ignored. The callback is moved out and cleared before it is called, so
// it can start another rewarded show without losing the new callback, and a repeated event finds
// nothing to answer.
void AdManager::AnswerPending(bool result, int show) {
  if (!_actionCloseAd) return;
  if (show != 0 && _pendingShow != 0 && show != _pendingShow) return;
  CloseCallback callback = std::move(_actionCloseAd);
  _actionCloseAd = nullptr;
  _pendingShow = 0;
  callback(result);
}

// The service is called only on a change; asking for the current state again does not reach it.
void AdManager::ToggleBannerVisibility(bool isEnable) {
  if (sdk::AdMediation* ads = Ads()) {
    if (isEnable && !isBannerShowing) ads->ShowBanner();
    if (!isEnable && isBannerShowing) ads->HideBanner();
  }
  isBannerShowing = isEnable;
}

// ---- results

void AdManager::OnLoaded(sdk::AdKind kind) {
  switch (kind) {
    case sdk::AdKind::Interstitial:
      engine::Log::Info("Interstitial loaded");
      isRequestingInter = false;
      interstitialRetryAttempt = 0;
      break;
    case sdk::AdKind::Rewarded:
      engine::Log::Info("Rewarded ad loaded");
      isRequestingReward = false;
      rewardedRetryAttempt = 0;
      break;
    case sdk::AdKind::Banner: engine::Log::Info("Banner ad loaded"); break;
    default: break;
  }
}

void AdManager::OnLoadFailed(sdk::AdKind kind, const sdk::AdError& error) {
  switch (kind) {
    case sdk::AdKind::Interstitial: {
      isRequestingInter = false;
      interstitialRetryAttempt += 1;
      const double delay = RetryDelaySeconds(interstitialRetryAttempt);
      engine::Log::Info("Interstitial failed to load with error code: " + error.code);
      StartCoroutine(RetryLoad(delay, false));
      break;
    }
    case sdk::AdKind::Rewarded: {
      isRequestingReward = false;
      // Raised before the delay is computed, so the first retry waits 2 seconds and the next 4,
      // until OnLoaded resets the count.
      rewardedRetryAttempt += 1;
      const double delay = RetryDelaySeconds(rewardedRetryAttempt);
      engine::Log::Info("Rewarded ad failed to load with error code: " + error.code);
      // Passing 0 answers a waiting callback whichever show it belongs to.
      AnswerPending(false, 0);
      StartCoroutine(RetryLoad(delay, true));
      break;
    }
    case sdk::AdKind::Banner:
      engine::Log::Info("Banner ad failed to load with error code: " + error.code);
      break;
    default: break;
  }
}

// Goes through the normal load methods, so the retry is dropped when another request is already
// running by then.
engine::Task AdManager::RetryLoad(double delay, bool rewarded) {
  co_await engine::WaitForSeconds(delay);
  if (rewarded)
    LoadRewardedAd();
  else
    LoadInterstitial();
}

void AdManager::OnDisplayFailed(sdk::AdKind kind, int show, const sdk::AdError& error) {
  if (kind != sdk::AdKind::Interstitial && kind != sdk::AdKind::Rewarded) return;
  // Nothing is on screen any more: left set, these would hold for the rest of the launch (no
  // app-open ad on any later return to the game).
  isInterShowing = false;
  AppOpenAdManager::ResumeFromAds = false;
  if (kind == sdk::AdKind::Interstitial) {
    isRequestingInter = false;
    engine::Log::Info("Interstitial failed to display with error code: " + error.code);
    LoadInterstitial();
  } else {
    engine::Log::Info("Rewarded ad failed to display with error code: " + error.code);
    AnswerPending(false, show);
    isRequestingReward = false;
    LoadRewardedAd();
  }
}

void AdManager::OnDisplayed(sdk::AdKind kind) {
  if (kind == sdk::AdKind::Rewarded) engine::Log::Info("Rewarded ad displayed");
}

void AdManager::OnClicked(sdk::AdKind kind) {
  if (kind == sdk::AdKind::Rewarded) engine::Log::Info("Rewarded ad clicked");
  if (kind == sdk::AdKind::Banner) engine::Log::Info("Banner ad clicked");
}

void AdManager::OnRewardReceived(int show) {
  engine::Log::Info("Rewarded ad received reward");
  AnswerPending(true, show);
  // A rewarded ad counts for the interstitial cooldown too, so no interstitial follows right after
  // it.
  lastTimeWatchInter = Now();
  // Tells OnHidden that the reward came first, so closing the ad does not start the cooldown a
  // second time.
  isInterShowing = false;
}

void AdManager::OnHidden(sdk::AdKind kind) {
  if (kind == sdk::AdKind::Interstitial) {
    engine::Log::Info("Interstitial dismissed");
    AnalyticHelper::LogImpressAds(false);
    lastTimeWatchInter = Now();
    isInterShowing = false;
    isRequestingInter = false;
    AppOpenAdManager::ResumeFromAds = false;
    LoadInterstitial();
  } else if (kind == sdk::AdKind::Rewarded) {
    engine::Log::Info("Rewarded ad dismissed");
    isRequestingReward = false;
    LoadRewardedAd();
    if (isInterShowing) {
      // Closed before a reward arrived: the callback stays pending (see ShowRewardVideo).
      lastTimeWatchInter = Now();
      isInterShowing = false;
    }
    AppOpenAdManager::ResumeFromAds = false;
    AnalyticHelper::LogImpressAds(true);
  }
}

void AdManager::OnRevenuePaid(sdk::AdKind kind, const sdk::AdImpression& impression) {
  switch (kind) {
    case sdk::AdKind::Interstitial: engine::Log::Info("Interstitial revenue paid"); break;
    case sdk::AdKind::Rewarded: engine::Log::Info("Rewarded ad revenue paid"); break;
    case sdk::AdKind::Banner: engine::Log::Info("Banner ad revenue paid"); break;
    default: break;
  }
  // Runs for banners and other kinds as well; the switch above only chooses the log line.
  TrackAdRevenue(impression);
}

void AdManager::TrackAdRevenue(const sdk::AdImpression& impression) {
  // Attribution is optional, and without it the analytics record below is still sent. The amount
  // is passed on unconverted and labelled as US dollars.
  if (sdk::Attribution* attribution = sdk::Services::Current().attribution) {
    sdk::AdRevenueRecord record;
    record.source = attribution->MediationSource();
    record.revenue = impression.revenue;
    record.currency = "USD";
    record.network = impression.networkName;
    record.adUnit = impression.adUnitId;
    record.placement = impression.placement;
    attribution->TrackAdRevenue(record);
  }
  AnalyticHelper::LogAdRevenue(impression.placement, impression.networkName, impression.revenue);
}

}  // namespace game
