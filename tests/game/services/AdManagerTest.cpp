/*
 * Plays out ad loading, showing and closing against simulated ad services and checks what the
 * game's managers make of each result. A test queues failures on the service first, lets the
 * manager load, then ends a showing with FinishShowing. The result reaches the manager in a later
 * frame, so a Frame, Seconds or Until must come before the checks. The manager keeps one reward
 * callback at a time, and a shared cooldown on game time holds interstitials back. The app-open
 * tests go through a separate singleton that loads by tiers and looks at the age of its ad.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/services/AppOpenAdLauncher.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/RewardedAdRequest.h"

namespace {

using sdk::AdKind;
using servicetest::ServicesTest;

TEST(AdRetry, DelaysDoubleFromTwoSecondsAndStopAtSixtyFour) {
  // The delay is 2 to the power of the attempt, capped at 64: attempt 6 reaches the cap, 7 would
  // give 128 but stays at 64, and 20 shows that a long run of failures keeps it there.
  const std::vector<std::pair<int, double>> cases = {{1, 2},  {2, 4},  {3, 8},  {4, 16},
                                                     {5, 32}, {6, 64}, {7, 64}, {20, 64}};
  for (const auto& [attempt, delay] : cases)
    EXPECT_EQ(game::AdManager::RetryDelaySeconds(attempt), delay) << attempt;
}

class AdManagerTest : public ServicesTest {};

TEST_F(AdManagerTest, FailedLoadsRetryAfterTwoFourEightSecondsAndASuccessResetsTheDelay) {
  // Queued before the managers exist, because they start loading on their own and the very first
  // request has to fail too.
  services->ads().FailNextLoads(AdKind::Interstitial, 3, "NoFill");
  engine::LogCapture log;
  MakeManagers(false);
  // Each load request's game time.
  std::vector<double> requests;
  int seen = 0;
  // Compares the service's request counter with the last one seen and stamps each new request with
  // the current game time. It runs once per poll, so a time can be late by about a frame, which
  // the 0.05 tolerance allows for.
  auto note = [&] {
    const int now = services->ads().LoadRequests(AdKind::Interstitial);
    for (; seen < now; ++seen) requests.push_back(engine::Time::time());
  };
  ASSERT_TRUE(Until(
      [&] {
        note();
        return services->ads().IsReady(AdKind::Interstitial);
      },
      30.0));
  // Three failures and one success make four requests, spread over 2 + 4 + 8 = 14 s, well inside
  // the 30 s limit.
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_NEAR(requests[1] - requests[0], 2.0, 0.05);
  EXPECT_NEAR(requests[2] - requests[1], 4.0, 0.05);
  EXPECT_NEAR(requests[3] - requests[2], 8.0, 0.05);
  EXPECT_EQ(ads->interstitialRetryAttempt, 0);
  EXPECT_TRUE(log.Contains("Interstitial failed to load with error code: NoFill"));
  EXPECT_TRUE(log.Contains("Interstitial loaded"));

  // The next failure waits 2 s again.
  Seconds(31);  // past the cooldown of the start
  // An interstitial is already loaded, so this failure hits the reload that follows the showing,
  // not the ad about to be shown.
  services->ads().FailNextLoads(AdKind::Interstitial, 1);
  ASSERT_TRUE(ads->IsInterstitialLoaded());
  ads->ShowInterstitial();
  services->ads().FinishShowing(true);
  requests.clear();
  // Counting restarts from the present total, so the two entries awaited are the reload after the
  // ad and its one retry. A delay that had not been reset would put 16 s between them and run past
  // the 10 s limit.
  seen = services->ads().LoadRequests(AdKind::Interstitial);
  ASSERT_TRUE(Until(
      [&] {
        note();
        return requests.size() >= 2;
      },
      10.0));
  EXPECT_NEAR(requests[1] - requests[0], 2.0, 0.05);
}

TEST_F(AdManagerTest, TheCooldownAfterAnyFullScreenAdAnswersNoWithoutLoading) {
  MakeManagers(false);
  LoadBoth();
  EXPECT_FALSE(ads->IsInterstitialLoaded()) << "no interstitial in the first 30 s of the game clock";
  Seconds(30);
  ASSERT_TRUE(ads->IsInterstitialLoaded());

  // A rewarded ad that played to its end restarts the cooldown like an interstitial.
  ads->ShowRewardVideo([](bool) {}, game::RewardPlacement::Booster);
  services->ads().FinishShowing(true);
  Frame();
  // The rewarded ad writes the same timestamp as an interstitial does, and that shared value is
  // what makes the cooldown apply across both kinds.
  const double finished = ads->lastTimeWatchInter;
  EXPECT_NEAR(finished, engine::Time::time(), 0.05);
  const int loads = services->ads().LoadRequests(AdKind::Interstitial);
  Seconds(29);
  EXPECT_FALSE(ads->IsInterstitialLoaded());
  EXPECT_EQ(services->ads().LoadRequests(AdKind::Interstitial), loads) << "the cooldown starts no load";
  // 29 + 1.1 = 30.1 s after the ad ended, just over the 30 s cooldown.
  Seconds(1.1);
  EXPECT_TRUE(ads->IsInterstitialLoaded());
}

// Passes a load time of one second to the fixture, so a request stays in flight over several
// frames and can be observed there.
class SlowLoadTest : public ServicesTest {
 protected:
  SlowLoadTest() : ServicesTest(sdk::AdsMode::Simulated, 1.0) {}
};

TEST_F(SlowLoadTest, ReadinessTestsWhileALoadIsInFlightStartNoSecondLoad) {
  MakeManagers(false);
  pacing->showAdsInterval = 0;  // no cooldown: only the load in flight keeps the answer no
  Frame();
  ASSERT_TRUE(ads->isRequestingInter);
  ASSERT_EQ(services->ads().LoadRequests(AdKind::Interstitial), 1);
  // Five frames take far less than the one-second load. Each readiness test must answer no from
  // the request flag without sending another request.
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(ads->IsInterstitialLoaded());
    Frame();
  }
  EXPECT_EQ(services->ads().LoadRequests(AdKind::Interstitial), 1);
  Seconds(1);
  EXPECT_TRUE(ads->IsInterstitialLoaded());
}

TEST_F(AdManagerTest, ARewardedAdClosedEarlyKeepsItsCallbackUntilTheNextLoadFailure) {
  MakeManagers(false);
  LoadBoth();
  std::vector<bool> results;
  ads->ShowRewardVideo([&](bool r) { results.push_back(r); }, game::RewardPlacement::Revive);
  // The ad on screen is loaded already, so the failure is used by the reload that closing sets
  // off.
  services->ads().FailNextLoads(AdKind::Rewarded, 1);
  services->ads().FinishShowing(false);  // closed before the reward
  Frame();
  EXPECT_TRUE(results.empty()) << "closing early answers nothing";
  EXPECT_FALSE(ads->isInterShowing);
  EXPECT_NEAR(ads->lastTimeWatchInter, engine::Time::time(), 0.05) << "the cooldown restarts";
  // The callback outlives the closed ad and is answered with false once the reload fails; after
  // that the manager holds no callback.
  ASSERT_TRUE(Until([&] { return !results.empty(); }, 3.0)) << "the reload after closing fails";
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_FALSE(ads->HasPendingRewardCallback());
}

TEST_F(AdManagerTest, ARewardReachesOnlyTheRequestThatAskedAndOnlyWhileItsOwnerLives) {
  MakeManagers(false);
  LoadBoth();
  // A second request replaces the first, whose callback is never called.
  std::vector<std::string> results;
  ads->ShowRewardVideo([&](bool) { results.push_back("first"); }, game::RewardPlacement::Booster);
  // Closing early leaves the first callback pending, which is the state in which the second
  // request has to replace it.
  services->ads().FinishShowing(false);
  Frame();
  ASSERT_TRUE(Until([&] { return services->ads().IsReady(AdKind::Rewarded); }, 3.0));
  ads->ShowRewardVideo([&](bool r) { results.push_back(r ? "second:true" : "second:false"); },
                       game::RewardPlacement::SkinShop);
  services->ads().FinishShowing(true);
  Frame();
  EXPECT_EQ(results, std::vector<std::string>{"second:true"});

  // Through the contract: the board that asked is gone when the reward arrives.
  ASSERT_TRUE(Until([&] { return services->ads().IsReady(AdKind::Rewarded); }, 3.0));
  engine::GameObject* board = world.CreateGameObject("Board");
  bool called = false;
  // The board's transform is passed as owner of the request. Once the board is destroyed, the
  // reward still arrives at the manager but must not be passed on to the callback, which may refer
  // to things that went with the board.
  ASSERT_TRUE(game::RewardedAdRequest::Request(board->transform(), "UpgradeLoot",
                                               game::RewardPlacement::UpgradePlayerLoot,
                                               [&](bool) { called = true; }));
  world.Destroy(board);
  services->ads().FinishShowing(true);
  Frame();
  EXPECT_FALSE(called);
}

TEST_F(AdManagerTest, AResultArrivingAfterTheManagerWentCallsNothing) {
  engine::GameObject* go = MakeManagers(false);
  LoadBoth();
  bool called = false;
  ads->ShowRewardVideo([&](bool) { called = true; }, game::RewardPlacement::Revive);
  services->ads().FinishShowing(true);  // the result is on its way
  // Destroyed between the end of the ad and the delivery of its result. The frames that follow
  // give the queued result its chance to arrive with no manager left to take it.
  world.Destroy(go);                    // the scene changes first
  Frame();
  Frame();
  EXPECT_FALSE(called);
}

TEST_F(AdManagerTest, AFailedDisplayAnswersFalseAndLeavesNoFullScreenFlagSet) {
  MakeManagers(false);
  LoadBoth();
  std::vector<bool> results;
  services->ads().FailNextDisplay(AdKind::Rewarded, "AdDisplayFailed");
  ads->ShowRewardVideo([&](bool r) { results.push_back(r); }, game::RewardPlacement::Trader2x);
  // The flag is raised as soon as the show is requested, before it is known whether the ad
  // appears, so a failed display has to lower it again.
  EXPECT_TRUE(game::AppOpenAdManager::ResumeFromAds);
  Frame();
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_FALSE(ads->isInterShowing);
  EXPECT_FALSE(game::AppOpenAdManager::ResumeFromAds) << "a later return to the game may show an app-open ad";
  EXPECT_TRUE(ads->isRequestingReward) << "a new load went out at once";
}

TEST_F(AdManagerTest, TheBannerShowsOnceForTwoShowsAndHidesOnFalse) {
  MakeManagers(false);
  LoadBoth();
  ads->ToggleBannerVisibility(true);
  ads->ToggleBannerVisibility(true);
  EXPECT_EQ(services->ads().BannerShows(), 1);
  EXPECT_TRUE(ads->isBannerShowing);
  EXPECT_TRUE(services->ads().IsBannerVisible());
  ads->ToggleBannerVisibility(false);
  EXPECT_FALSE(services->ads().IsBannerVisible());
  EXPECT_FALSE(ads->isBannerShowing);
}

TEST_F(AdManagerTest, PaidImpressionsGoToAttributionAndAnalyticsWithTheRewardedEvent) {
  MakeManagers(false);
  LoadBoth();
  ads->ShowRewardVideo([](bool) {}, game::RewardPlacement::Booster);
  services->ads().FinishShowing(true);
  Frame();
  const auto revenue = LastEvent("ad_revenue");
  ASSERT_NE(revenue, nullptr) << "ad revenue needs no ready analytics";
  // The parameters are arrays of pairs, so this comparison covers their order as well as their
  // values.
  EXPECT_EQ((*revenue)["params"], nlohmann::json::parse(R"([["placement", "Booster"], ["network", "TestNet"],
                                                           ["value", 0.02], ["currency", "USD"]])"));
  const auto attribution = Records(services->attribution().file());
  ASSERT_FALSE(attribution.empty());
  bool sawRevenue = false;
  // The attribution file can hold other kinds of records, so the loop picks out those with ad
  // revenue and the flag proves there was at least one.
  for (const auto& r : attribution)
    if (r.contains("ad_revenue")) {
      sawRevenue = true;
      EXPECT_EQ(r["currency"], "USD");
      EXPECT_EQ(r["network"], "TestNet");
    }
  EXPECT_TRUE(sawRevenue);
  const auto events = Records(services->attributionEvents().file());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], "rewarded_video");
  EXPECT_EQ(events[0]["values"], nlohmann::json::parse(R"({"level": "0", "position": "Booster"})"));
}

// ---- app-open ads

class AppOpenTest : public ServicesTest {
 protected:
  game::AppOpenAdManager& Manager() { return game::AppOpenAdManager::Instance(); }
};

TEST_F(AppOpenTest, TheFirstLoadShowsAtOnceAndEveryTierFailingLeavesTierOneAndNoAd) {
  // One failure for each tier: loading starts at tier 3, falls to 2 and then to 1, and stops there
  // with three requests made and ad still 0, meaning none.
  services->appOpenAds().FailNextLoads(3);
  engine::LogCapture log;
  Manager().LoadAd();
  Seconds(0.2);
  EXPECT_EQ(services->appOpenAds().LoadRequests(), 3);
  EXPECT_EQ(Manager().tierIndex, 1);
  EXPECT_EQ(Manager().ad, 0);
  EXPECT_TRUE(log.Contains("Failed to load the ad. (reason: No fill.), tier 3"));
  EXPECT_TRUE(log.Contains("Start request Open App Ads Tier 2"));

  Manager().LoadAd();
  Seconds(0.2);
  EXPECT_TRUE(Manager().isShowingAd) << "the first successful load of the launch shows";
  EXPECT_TRUE(Manager().showFirstOpen);
  // Dismissing sets off the next load. Since the launch ad has been shown, that new ad is kept for
  // a later return instead of showing at once.
  services->appOpenAds().Dismiss();
  Seconds(0.2);
  EXPECT_FALSE(Manager().isShowingAd);
  EXPECT_NE(Manager().ad, 0) << "a new ad was loaded after the dismissal, and waits";
}

TEST_F(AppOpenTest, ReturningToTheForegroundShowsAnAdOnlyWhenFreshAndNotFromTheGamesOwnAds) {
  // Marks the launch ad as already shown, so the load below leaves its ad waiting instead of
  // putting it on screen.
  Manager().showFirstOpen = true;
  Manager().LoadAd();
  Seconds(0.2);
  ASSERT_NE(Manager().ad, 0);
  engine::GameObject* go = world.CreateGameObject("Launcher");
  go->AddComponent<game::AppOpenAdLauncher>();

  game::AppOpenAdManager::ResumeFromAds = true;
  world.SendApplicationPause(false);
  Seconds(0.1);
  EXPECT_FALSE(services->appOpenAds().IsShowing()) << "back from an interstitial or a rewarded ad";

  game::AppOpenAdManager::ResumeFromAds = false;
  clock.SetUtcNow(clock.UtcNow().AddHours(4));
  world.SendApplicationPause(false);
  Seconds(0.1);
  EXPECT_FALSE(services->appOpenAds().IsShowing()) << "an ad loaded 4 hours ago is stale";

  // Back to three hours after the load instead of four, which is fresh enough for the same return
  // to the foreground to show an ad.
  clock.SetUtcNow(clock.UtcNow().AddHours(-1));
  world.SendApplicationPause(false);
  Seconds(0.1);
  EXPECT_TRUE(services->appOpenAds().IsShowing());
}

}  // namespace
