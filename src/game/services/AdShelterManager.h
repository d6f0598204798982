#pragma once

#include <string>

#include "engine/data/Reflection.h"
#include "engine/tasks/Task.h"
#include "game/foundation/SingletonComponent.h"

namespace game {

// Interstitial pacing: the one cooldown every interstitial moment shares, the remote settings that
// tune it and the delivery-triggered interstitial. A scene singleton of the gameplay scene; it
// reads the three remote settings once, when it starts (a key that is absent keeps the authored
// value):
//   "NEW_INTER_CONDITION"           boolean  -> IsEnableLogShowAds
//   "NEW_INTER_CONDITION_COOLDOWN"  seconds  -> showAdsInterval
//   "FIRST_INTER_COOLDOWN"          minutes  -> timeDelayShowAds (whole minutes times 60)
//
// The moments that may show an interstitial call TryShowInterstitial (see docs/services.md).
class AdShelterManager : public SingletonComponent<AdShelterManager> {
 public:
  ENGINE_COMPONENT(AdShelterManager, SingletonComponent<AdShelterManager>)
  static void Reflect(engine::TypeBuilder<AdShelterManager>& t) {
    t.Field("showAdsInterval", &AdShelterManager::showAdsInterval)
        .Field("timeDelayShowAds", &AdShelterManager::timeDelayShowAds)
        .Field("deliveryWaitSeconds", &AdShelterManager::deliveryWaitSeconds);
  }

  static constexpr const char* kKeyCondition = "NEW_INTER_CONDITION";
  static constexpr const char* kKeyCooldown = "NEW_INTER_CONDITION_COOLDOWN";
  static constexpr const char* kKeyFirstCooldown = "FIRST_INTER_COOLDOWN";
  // The cooldown while no pacing manager is loaded.
  static constexpr double kDefaultShowAdsInterval = 30.0;

  // ---- authored (the defaults of the remote settings)
  double showAdsInterval =
      kDefaultShowAdsInterval;       // seconds between the end of a full-screen ad and an interstitial
  int timeDelayShowAds = 300;        // seconds of total play before a delivery may show one
  double deliveryWaitSeconds = 0.5;  // from a delivery to its request
  // Switches the delivery-triggered interstitial on (process-wide, set at start).
  inline static bool IsEnableLogShowAds = false;

  void Awake() override;
  void Start() override;

  // Reads the remote settings now (Start does).
  void ReadRemoteSettings();
  // The delivery-triggered request: after the play-time grace, asks the gate, logs the request as
  // "newLogicShelter" and shows the interstitial when it is ready.
  void RequestShowAds();
  // A load was delivered at a shelter: for a non-empty load carried by the player, with the
  // switch on, RequestShowAds runs after deliveryWaitSeconds.
  void OnShelterDelivery(bool byPlayer, bool nonEmptyLoad);

  // One interstitial moment: asks the shared gate (AdManager::IsInterstitialLoaded), logs the
  // request with `placement` unless it is empty, and shows the ad when the gate says yes.
  // Returns whether it was shown.
  static bool TryShowInterstitial(const std::string& placement);
  // The cooldown in force: the manager's, or kDefaultShowAdsInterval without one.
  static double CurrentShowAdsInterval();

 private:
  engine::Task DelayedRequest();
};

}  // namespace game
