#pragma once

#include <string>

namespace game {

// The analytics façade every part of the game uses. Nothing is sent until the analytics service
// is ready (AnalyticsManager::isAnalyticsReady): events and user properties before that are
// dropped, not queued. Exceptions: LogAdRevenue always goes straight through, and LogImpressAds
// raises its stored counter and sends its attribution token either way. A failing service call
// is caught and dropped.
class AnalyticHelper {
 public:
  static constexpr const char* kKeyInterCounter = "KEY_COUNTER_TIME_WATCH_INTER_ADS_IN_LIFE";
  static constexpr const char* kKeyRewardCounter = "KEY_COUNTER_TIME_WATCH_REWARD_ADS_IN_LIFE";
  static constexpr const char* kKeyPlayTimeCheckpoint = "KEY_SAVE_LOG_TIME_PLAY_BY_MINUTES_CHECKPOINT";

  static bool IsReady();

  static void LogEvent(const std::string& eventName);
  static void LogEvent(const std::string& eventName, const std::string& paramName, int paramValue);
  // "show_rewarded_ads" / "show_interstitial_ads" with "has_ads", "internet_available", "placement".
  static void LogEventShowReward(bool isRewardAds, bool isHadAds, const std::string& placement);
  // Counts one closed full-screen ad and reports it.
  static void LogImpressAds(bool isReward);
  // The play-time checkpoint (at quit): each bucket of 5, 10, 15, 20, 30 minutes once per install.
  static void LogTimePlay(int totalSecondPlay);
  static void SetUserProperty(const std::string& name, const std::string& value);
  // "ad_revenue" with "placement", "network", "value", "currency" = "USD"; not gated.
  static void LogAdRevenue(const std::string& placement, const std::string& network, double value);

  // 5 below 300 s, 10 below 600 s, 15 below 900 s, 20 below 1200 s, else 30.
  static int PlayTimeBucket(int totalSeconds);
};

}  // namespace game
