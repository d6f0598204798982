/*
 * Forwards game events to the analytics service through static functions that hold no state of
 * their own. The sends run through Guarded, which looks the service up at that moment, and most
 * callers first test IsReady. The ad counters and play-time checkpoints live in the key-value
 * store, so they carry over between sessions.
 */
#include "game/services/AnalyticHelper.h"

#include <exception>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AttributionManager.h"
#include "game/services/AttributionTokens.h"
#include "sdk/Services.h"

namespace game {

namespace {

// Runs f at once, before returning, which is why the callers' lambdas can capture their arguments
// by reference. With no service f is not run; the second catch also stops exceptions not derived
// from std::exception.
template <class F>
void Guarded(F f) {
  sdk::Analytics* analytics = sdk::Services::Current().analytics;
  if (!analytics) return;
  try {
    f(*analytics);
  } catch (const std::exception&) {
  } catch (...) {
  }
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

bool AnalyticHelper::IsReady() {
  const AnalyticsManager* manager = AnalyticsManager::Instance();
  return manager && manager->isAnalyticsReady;
}

int AnalyticHelper::PlayTimeBucket(int total) {
  if (total < 300) return 5;
  if (total < 600) return 10;
  if (total < 900) return 15;
  if (total < 1200) return 20;
  return 30;
}

void AnalyticHelper::LogEvent(const std::string& eventName) {
  if (!IsReady()) return;
  Guarded([&](sdk::Analytics& a) { a.LogEvent(eventName, {}); });
  // The text may stand anywhere in the name, not just at the start: "shop_click_buy" matches too,
  // and the whole name becomes the property value.
  if (eventName.find("click_") != std::string::npos) SetUserProperty("last_feature", eventName);
}

void AnalyticHelper::LogEvent(const std::string& eventName, const std::string& paramName, int paramValue) {
  if (!IsReady()) return;
  engine::Log::Info("LogEvent: " + eventName + "\nParam: " + paramName + " | " + std::to_string(paramValue));
  Guarded([&](sdk::Analytics& a) {
    a.LogEvent(eventName, {{paramName, static_cast<long long>(paramValue)}});
  });
}

void AnalyticHelper::LogEventShowReward(bool isRewardAds, bool isHadAds, const std::string& placement) {
  if (!IsReady()) return;
  // Stays false when there is no reachability service, so the event then reports "False".
  bool online = false;
  if (const sdk::Reachability* reach = sdk::Services::Current().reachability)
    online = reach->Status() != sdk::NetworkReachability::NotReachable;
  const std::string name = isRewardAds ? "show_rewarded_ads" : "show_interstitial_ads";
  Guarded([&](sdk::Analytics& a) {
    a.LogEvent(name, {{"has_ads", std::string(TrueFalse(isHadAds))},
                      {"internet_available", std::string(TrueFalse(online))},
                      {"placement", placement}});
  });
}

void AnalyticHelper::LogImpressAds(bool isReward) {
  const char* key = isReward ? kKeyRewardCounter : kKeyInterCounter;
  engine::KeyValueStore& store = engine::KeyValueStore::Current();
  // The count is stored before the readiness test, so ads closed earlier still count. With 4
  // stored and analytics not ready, 5 is saved and goes to attribution only; the next ad reports 6
  // to both once analytics is ready.
  const int count = store.GetInt(key, 0) + 1;
  store.SetInt(key, count);
  if (IsReady()) {
    const std::string name = isReward ? "impdau_reward_passed" : "impdau_inter_passed";
    Guarded([&](sdk::Analytics& a) { a.LogEvent(name, {{"ImpdauPassed", static_cast<long long>(count)}}); });
  }
  AttributionManager::TrackSimpleEvent(
      AttributionTokens::Get(isReward ? AttributionTokens::impress_reward : AttributionTokens::impress_inter),
      "ImpdauPassed", count);
}

void AnalyticHelper::LogTimePlay(int totalSecondPlay) {
  if (!IsReady()) return;
  // Only the bucket of the current total is logged, without filling in lower ones. A total of 700
  // s gives bucket 15 and "playtime_minute_15"; quitting again at 800 s finds the key and sends
  // nothing.
  const int bucket = PlayTimeBucket(totalSecondPlay);
  const std::string key = std::string(kKeyPlayTimeCheckpoint) + std::to_string(bucket);
  engine::KeyValueStore& store = engine::KeyValueStore::Current();
  if (store.HasKey(key)) return;
  // Set only after the readiness test above, so a quit before analytics is ready does not use up
  // the checkpoint.
  store.SetInt(key, 1);
  const std::string name = "playtime_minute_" + std::to_string(bucket);
  Guarded([&](sdk::Analytics& a) { a.LogEvent(name, {}); });
}

void AnalyticHelper::SetUserProperty(const std::string& name, const std::string& value) {
  if (!IsReady()) return;
  engine::Log::Info("SetUserProperty_" + name + "_" + value);
  Guarded([&](sdk::Analytics& a) { a.SetUserProperty(name, value); });
}

void AnalyticHelper::LogAdRevenue(const std::string& placement, const std::string& network, double value) {
  Guarded([&](sdk::Analytics& a) {
    a.LogEvent(
        "ad_revenue",
        {{"placement", placement}, {"network", network}, {"value", value}, {"currency", std::string("USD")}});
  });
}

}  // namespace game
