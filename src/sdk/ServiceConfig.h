#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sdk {

// Keys, tokens and ad unit ids of the outside services, and the behaviour of their local
// stand-ins. All of it comes from a JSON file (data/config/services.json); none of it is ever
// written to the log. Every value is checked for its form when loaded: a value of the wrong form
// is reported by its key (never by its value) and left empty, so the service works without it.
struct ServiceConfig {
  // Ad mediation: the SDK key (86 letters, digits, "-" or "_") and three ad units (16 lowercase
  // hexadecimal digits each).
  std::string mediationSdkKey;
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  std::string bannerAdUnitId;
  // App-open ads: the units tried in order, tier 1 first (38 characters, "<publisher>/<unit>").
  std::vector<std::string> appOpenTiers{"", "", ""};
  // The first attribution service: the app token (12 lowercase letters or digits) and the event
  // tokens by name (6 lowercase letters or digits each).
  std::string attributionAppToken;
  std::map<std::string, std::string> attributionTokens;

  // Local stand-ins.
  struct Simulator {
    double initSeconds = 0.5;        // until the ad service reports it is initialised
    double loadSeconds = 1.0;        // until a load completes
    double interstitialSeconds = 5;  // length of an interstitial sponsor card
    double skipAfterSeconds = 2;     // an interstitial can be skipped after this
    double rewardedSeconds = 6;      // a rewarded card must play this long for the reward
    double appOpenSeconds = 4;       // length of an app-open card
    std::string network = "LocalSponsor";
    double interstitialRevenue = 0.01;  // US dollars per impression
    double rewardedRevenue = 0.02;
    double bannerRevenue = 0.001;
    double appOpenRevenue = 0.005;
  } simulator;
  size_t recordMaxBytes = 256 * 1024;   // cap of each JSON-lines record file
  double notificationExpireHours = 72;  // a reminder past due longer than this counts as expired
  std::string reachability = "ReachableViaLocalAreaNetwork";

  // What was wrong in the file, one message per problem (the file name and the key).
  std::vector<std::string> problems;

  // Reads the file; a missing or unreadable file gives the defaults and one problem.
  static ServiceConfig Load(const std::filesystem::path& file);
  // Reads a parsed document; `where` names it in the problems.
  static ServiceConfig FromJson(const nlohmann::json& document, const std::string& where);

  // The form checks, also for tests.
  static bool IsSdkKey(const std::string& value);
  static bool IsAdUnitId(const std::string& value);
  static bool IsAppOpenUnit(const std::string& value);
  static bool IsAppToken(const std::string& value);
  static bool IsEventToken(const std::string& value);
};

}  // namespace sdk
