/*
 * Drives the ad pacing, the analytics gate and the main-thread queue, and judges them by the
 * records the local services keep in memory. The pacing tests set remote values before the
 * managers exist, load both ads, let simulated time pass, and then read the logged requests and
 * whether an ad is showing. The analytics tests compare what gets through before and after the
 * analytics manager is ready. The queue tests use real threads to pin one rule: posted work waits
 * for a drain and runs on the draining thread.
 */
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "engine/core/Log.h"
#include "game/services/AnalyticHelper.h"
#include "game/services/AttributionManager.h"

namespace {

using sdk::AdKind;
using servicetest::ServicesTest;

class PacingTest : public ServicesTest {
 protected:
  // Starts the managers with these remote values active.
  void StartWith(const nlohmann::json& remote) {
    // The values go in before the managers are created, so whatever these read while starting
    // already sees them.
    for (auto it = remote.begin(); it != remote.end(); ++it)
      services->remoteConfig().SetActiveValue(it.key(), sdk::ConfigValue(*it));
    MakeManagers();
    // A failed assertion leaves this helper and not the calling test, which goes on with the
    // failure recorded.
    ASSERT_TRUE(Until([&] { return analyticsManager->isAnalyticsReady; }, 1.0));
  }
  // Counts requests, not ads shown: a request refused by the cooldown is logged too, with has_ads
  // "False".
  int InterstitialRequests() const {
    int n = 0;
    for (const std::string& e : Events()) n += e == "show_interstitial_ads";
    return n;
  }
};

TEST_F(PacingTest, RemoteSettingsTuneTheGateAndAbsentKeysKeepTheDefaults) {
  struct Case {
    const char* remote;
    bool enabled;
    double interval;
    int delay;
  };
  // FIRST_INTER_COOLDOWN is in minutes and loses its fraction: 2.9 becomes 2, so the delay is 120
  // s. An explicit 0 counts as a value and gives 0, while an absent key or a text keeps 30 and
  // 300.
  const Case cases[] = {
      {R"({})", false, 30, 300},
      {R"({"FIRST_INTER_COOLDOWN": 2.9})", false, 30, 120},
      {R"({"FIRST_INTER_COOLDOWN": 0, "NEW_INTER_CONDITION_COOLDOWN": 0})", false, 0, 0},
      {R"({"NEW_INTER_CONDITION": true, "NEW_INTER_CONDITION_COOLDOWN": 45})", true, 45, 300},
      {R"({"NEW_INTER_CONDITION": "not a boolean", "FIRST_INTER_COOLDOWN": "soon"})", false, 30, 300},
  };
  // No frame runs in this test, so the settings are taken by the direct call to ReadRemoteSettings
  // below.
  auto* manager = world.CreateGameObject("Pacing")->AddComponent<game::AdShelterManager>();
  for (const Case& c : cases) {
    // New services drop the keys of the case before. The flag is static and the manager is shared
    // by all cases, so their defaults are put back by hand.
    services = std::make_unique<sdk::LocalServices>(sdk::LocalServices::Options{});
    game::AdShelterManager::IsEnableLogShowAds = false;
    manager->showAdsInterval = 30;
    manager->timeDelayShowAds = 300;
    const nlohmann::json remote = nlohmann::json::parse(c.remote);
    for (auto it = remote.begin(); it != remote.end(); ++it)
      services->remoteConfig().SetActiveValue(it.key(), sdk::ConfigValue(*it));
    manager->ReadRemoteSettings();
    EXPECT_EQ(game::AdShelterManager::IsEnableLogShowAds, c.enabled) << c.remote;
    EXPECT_EQ(manager->showAdsInterval, c.interval) << c.remote;
    EXPECT_EQ(manager->timeDelayShowAds, c.delay) << c.remote;
  }
}

TEST_F(PacingTest, WithoutRemoteValuesDeliveriesNeverShowAnInterstitial) {
  StartWith(nlohmann::json::object());
  LoadBoth();
  // 31 s is past the default interval of 30 s, so that interval is not what holds the ad back
  // here.
  Seconds(31);
  pacing->OnShelterDelivery(true, true);
  Seconds(1);
  EXPECT_EQ(InterstitialRequests(), 0);
  EXPECT_FALSE(services->ads().IsShowing());
}

TEST_F(PacingTest, ADeliveryWithinTheCooldownLogsNoAdAndShowsNothingThoughOneIsLoaded) {
  // A first cooldown of 0 removes the play-time grace and leaves the 30 s interval as the
  // condition under test.
  StartWith(R"({"NEW_INTER_CONDITION": true, "FIRST_INTER_COOLDOWN": 0})"_json);
  LoadBoth();
  Seconds(31);
  ASSERT_TRUE(game::AdShelterManager::TryShowInterstitial("InterExchange"));
  services->ads().FinishShowing(true);
  Frame();
  // Waits for the next interstitial to load, so that the "False" logged below comes from the
  // cooldown and not from a missing ad.
  ASSERT_TRUE(Until([&] { return services->ads().IsReady(AdKind::Interstitial); }, 1.0));
  Seconds(28.4);
  pacing->OnShelterDelivery(true, true);  // asks 0.5 s later: 29 s after the close
  // Covers the half-second delay of the request: 28.4 + 0.5 = 28.9 s, plus the few frames spent
  // reloading, is still under 30.
  Seconds(0.6);
  const auto request = LastEvent("show_interstitial_ads");
  ASSERT_NE(request, nullptr);
  EXPECT_EQ((*request)["params"], R"([["has_ads", "False"], ["internet_available", "True"],
                                      ["placement", "newLogicShelter"]])"_json);
  EXPECT_FALSE(services->ads().IsShowing());

  // A survivor's delivery, or an empty load, asks nothing.
  Seconds(2);
  const int before = InterstitialRequests();
  pacing->OnShelterDelivery(false, true);
  pacing->OnShelterDelivery(true, false);
  Seconds(1);
  EXPECT_EQ(InterstitialRequests(), before);
  // The refused request did not restart the interval. This one asks about 32.5 s after the close
  // (28.4 + 0.6 + 2 + 1 + 0.5), so the ad shows.
  pacing->OnShelterDelivery(true, true);
  Seconds(1);
  EXPECT_EQ(InterstitialRequests(), before + 1);
  EXPECT_TRUE(services->ads().IsShowing());
}

TEST_F(PacingTest, ThePlayTimeGraceHoldsDeliveriesBack) {
  StartWith(R"({"NEW_INTER_CONDITION": true})"_json);  // 300 s of play needed; none was played
  LoadBoth();
  Seconds(31);
  // Asked directly, so there is no half-second to wait for. Unlike the cooldown, the grace stops
  // the request before it is logged.
  pacing->RequestShowAds();
  EXPECT_EQ(InterstitialRequests(), 0);
}

// ---- the analytics gate

class AnalyticsTest : public ServicesTest {};

TEST_F(AnalyticsTest, BeforeItIsReadyEventsAreDroppedButRevenueAndTheAdCountersGoThrough) {
  MakeManagers(false);  // no analytics manager yet: not ready
  game::AnalyticHelper::LogEvent("first_touch");
  game::AnalyticHelper::SetUserProperty("max_level", "1");
  game::AnalyticHelper::LogImpressAds(false);
  game::AnalyticHelper::LogAdRevenue("", "TestNet", 0.5);
  EXPECT_EQ(Events(), std::vector<std::string>{"ad_revenue"});
  // The impression counter lives in the store and the attribution record goes to another service,
  // so neither depends on the analytics gate. The argument false stands for an interstitial.
  EXPECT_EQ(store.GetInt(game::AnalyticHelper::kKeyInterCounter), 1);
  auto attribution = Records(services->attribution().file());
  ASSERT_EQ(attribution.size(), 1u);
  EXPECT_EQ(attribution[0]["event"], "impress_inter");
  EXPECT_EQ(attribution[0]["partner"], R"({"ImpdauPassed": "1"})"_json);
  EXPECT_EQ(services->attribution().file().Lines()[0].find("tokint"), std::string::npos)
      << "the record names the event, never its token";

  world.CreateGameObject("Analytics")->AddComponent<game::AnalyticsManager>();
  ASSERT_TRUE(Until([] { return game::AnalyticHelper::IsReady(); }, 1.0));
  // The second impression is the first to reach analytics, and it carries 2 because the one made
  // while the gate was closed was counted.
  game::AnalyticHelper::LogImpressAds(false);
  const auto passed = LastEvent("impdau_inter_passed");
  ASSERT_NE(passed, nullptr);
  EXPECT_EQ((*passed)["params"], R"([["ImpdauPassed", 2]])"_json) << "the count kept rising while closed";
}

TEST_F(AnalyticsTest, PlayTimeCheckpointsAreLoggedOncePerBucket) {
  world.CreateGameObject("Analytics")->AddComponent<game::AnalyticsManager>();
  ASSERT_TRUE(Until([] { return game::AnalyticHelper::IsReady(); }, 1.0));
  // The totals are seconds. Five calls leave three records, so a total whose bucket is already
  // logged adds nothing, and even 5000 s, over 83 minutes, reports no bucket above 30.
  for (int total : {250, 280, 320, 1300, 5000}) game::AnalyticHelper::LogTimePlay(total);
  EXPECT_EQ(Events(),
            (std::vector<std::string>{"playtime_minute_5", "playtime_minute_10", "playtime_minute_30"}));
  EXPECT_EQ(store.GetInt("KEY_SAVE_LOG_TIME_PLAY_BY_MINUTES_CHECKPOINT10"), 1);
}

TEST_F(AnalyticsTest, RequestEventsClickEventsAndLevelTokensUseTheirExactTexts) {
  world.CreateGameObject("Analytics")->AddComponent<game::AnalyticsManager>();
  ASSERT_TRUE(Until([] { return game::AnalyticHelper::IsReady(); }, 1.0));
  // With the network gone, has_ads can still be "True": the two parameters are reported
  // independently.
  services->reachability().SetStatus(sdk::NetworkReachability::NotReachable);
  game::AnalyticHelper::LogEventShowReward(true, true, "Revive");
  EXPECT_EQ((*LastEvent("show_rewarded_ads"))["params"],
            R"([["has_ads", "True"], ["internet_available", "False"], ["placement", "Revive"]])"_json);

  game::AnalyticHelper::LogEvent("click_shop");
  // A click event writes a second record after its own, a user property holding the name of the
  // click, and that is the last one in the file.
  const auto records = Records(services->analytics().file());
  EXPECT_EQ(records.back().value("user_property", ""), "last_feature");
  EXPECT_EQ(records.back().value("value", ""), "click_shop");

  // 0 and 6 lie just outside the range that sends, 1 and 5 at its two ends.
  for (int level : {0, 1, 5, 6}) game::AttributionManager::TrackLevelBaseEvent(level);
  std::vector<std::string> sent;
  for (const auto& r : Records(services->attribution().file())) sent.push_back(r["event"]);
  EXPECT_EQ(sent, (std::vector<std::string>{"level_1", "level_5"})) << "levels above 5 send nothing";
}

// A service whose dependency check answers on a thread of its own, as a real one may.
class ThreadedAnalytics final : public sdk::Analytics {
 public:
  void CheckAndFixDependencies(std::function<void(sdk::DependencyStatus)> done) override {
    // The callback is captured by copy because the parameter is gone once this function returns,
    // possibly before the thread runs.
    worker = std::thread([done] { done(sdk::DependencyStatus::Available); });
  }
  void LogEvent(const std::string&, const std::vector<sdk::AnalyticsParameter>&) override {}
  void SetUserProperty(const std::string&, const std::string&) override {}
  // The test must join it: destroying a std::thread that is still joinable ends the program.
  std::thread worker;
};

TEST_F(AnalyticsTest, ADependencyCheckAnsweredOnAnotherThreadChangesStateOnlyOnTheMainThread) {
  ThreadedAnalytics threaded;
  sdk::Services replaced = services->services();
  // A copy of the service table with one pointer swapped. The copy and the service are locals, so
  // they may be current only while this test runs.
  replaced.analytics = &threaded;
  sdk::Services::SetCurrent(&replaced);
  auto* manager = world.CreateGameObject("Analytics")->AddComponent<game::AnalyticsManager>();
  world.Step(servicetest::kFrame);  // starts: the check goes out
  ASSERT_TRUE(threaded.worker.joinable());
  // After the join the answer has certainly been given, so the flag is still false because the
  // change is queued, not because the thread was slow.
  threaded.worker.join();
  EXPECT_FALSE(manager->isAnalyticsReady) << "nothing changed off the main thread";
  EXPECT_EQ(services->queue().Pending(), 1u);
  services->queue().Drain();
  EXPECT_TRUE(manager->isAnalyticsReady);
  EXPECT_EQ(manager->dependencyStatus, sdk::DependencyStatus::Available);
  // Put back before the locals go, since the fixture's world outlives them.
  sdk::Services::SetCurrent(&services->services());
}

TEST(MainThreadQueue, ResultsPostedFromManyThreadsAllRunOnTheDrainingThreadInOrderPerThread) {
  sdk::MainThreadQueue queue;
  std::vector<std::pair<int, int>> ran;  // touched only by the draining thread
  const std::thread::id main = std::this_thread::get_id();
  bool allOnMain = true;
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t)
    workers.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i)
        queue.Post([&, t, i] {
          allOnMain = allOnMain && std::this_thread::get_id() == main;
          ran.emplace_back(t, i);
        });
    });
  // Drains while the workers are still posting, and stops once 4 × 200 = 800 pieces of work have
  // run.
  size_t drained = 0;
  while (drained < 800) drained += queue.Drain();
  for (std::thread& w : workers) w.join();
  // Nothing can be posted after the joins, so this drain would reveal any surplus and makes the
  // 800 exact.
  drained += queue.Drain();
  EXPECT_EQ(drained, 800u);
  EXPECT_TRUE(allOnMain);
  // Holds the next number expected from each worker. Workers may interleave freely, but each one's
  // own work must come as 0, 1, 2 and so on.
  std::vector<int> next(4, 0);
  for (const auto& [t, i] : ran) EXPECT_EQ(i, next[static_cast<size_t>(t)]++);
}

TEST(MainThreadQueue, WorkPostedWhileDrainingWaitsForTheNextDrain) {
  sdk::MainThreadQueue queue;
  int runs = 0;
  // The work posts itself again, so a drain that also took new work would not return.
  std::function<void()> again = [&] {
    ++runs;
    queue.Post(again);
  };
  queue.Post(again);
  EXPECT_EQ(queue.Drain(), 1u);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(queue.Pending(), 1u);
}

}  // namespace
