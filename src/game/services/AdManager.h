#pragma once

#include <functional>
#include <string>

#include "engine/data/Reflection.h"
#include "engine/tasks/Task.h"
#include "game/foundation/SingletonComponent.h"
#include "game/services/RewardPlacement.h"
#include "sdk/AdMediation.h"

namespace game {

// The one place that talks to the ad mediation service: it initialises it (asking again every
// initRetrySeconds until it reports), keeps one interstitial and one rewarded ad loaded with
// retries after 2, 4, 8, 16, 32, then 64 s, shows them on request, runs the bottom banner and
// reports every paid impression to attribution and analytics. A scene singleton of the gameplay
// scene. Every service result reaches it on the main thread.
//
// Features do not call ShowRewardVideo themselves: they follow the rewarded-ad call contract,
// RewardedAdRequest (game/services/RewardedAdRequest.h).
class AdManager : public SingletonComponent<AdManager> {
 public:
  ENGINE_COMPONENT(AdManager, SingletonComponent<AdManager>)
  static void Reflect(engine::TypeBuilder<AdManager>& t) {
    t.Field("initRetrySeconds", &AdManager::initRetrySeconds);
  }

  using CloseCallback = std::function<void(bool)>;

  // ---- authored
  double initRetrySeconds = 30.0;

  // ---- state
  bool isBannerShowing = false;
  bool isRequestingInter = false;
  bool isRequestingReward = false;
  bool isInterShowing = false;  // a full-screen ad was asked to show and has not finished
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  double lastTimeWatchInter = 0.0;  // game clock when the last full-screen ad finished
  bool isInited = false;

  // 2^min(6, attempt) seconds.
  static double RetryDelaySeconds(int attempt);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // True when an interstitial may be shown now: the cooldown since the last full-screen ad has
  // passed and one is ready. Asks for a load when none is ready (not within the cooldown).
  bool IsInterstitialLoaded();
  // Only right after IsInterstitialLoaded() answered true.
  void ShowInterstitial();
  // Whether a rewarded ad is ready; asks for a load when not.
  bool IsRewardVideoLoaded();
  // Shows the rewarded ad; `actionCloseAd` later receives true (rewarded) or false (it failed).
  // A new call replaces a pending callback without calling it. A result reaches only the show
  // that asked for it.
  void ShowRewardVideo(CloseCallback actionCloseAd, RewardPlacement placement);
  void ToggleBannerVisibility(bool isEnable);
  void LoadInterstitial();
  void LoadRewardedAd();

  bool HasPendingRewardCallback() const { return static_cast<bool>(_actionCloseAd); }

 private:
  engine::Task InitRoutine();
  engine::Task RetryLoad(double delay, bool rewarded);
  void OnInitialized();
  void SetUpInterstitial();
  void SetUpRewarded();
  void SetUpBanner();
  void OnLoaded(sdk::AdKind kind);
  void OnLoadFailed(sdk::AdKind kind, const sdk::AdError& error);
  void OnDisplayFailed(sdk::AdKind kind, int show, const sdk::AdError& error);
  void OnDisplayed(sdk::AdKind kind);
  void OnClicked(sdk::AdKind kind);
  void OnHidden(sdk::AdKind kind);
  void OnRewardReceived(int show);
  void OnRevenuePaid(sdk::AdKind kind, const sdk::AdImpression& impression);
  void TrackAdRevenue(const sdk::AdImpression& impression);
  // Calls and drops the pending callback (if any), when it belongs to `show` (0: whichever).
  void AnswerPending(bool result, int show);
  double Now() const;

  CloseCallback _actionCloseAd;
  int _pendingShow = 0;
  bool _bannerCreated = false;
};

}  // namespace game
