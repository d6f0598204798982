/*
 * Decides when a shelter delivery may lead to an interstitial. Start takes the remote settings
 * into the fields; a qualifying delivery starts a coroutine that waits, checks the total play time
 * and ends in the static TryShowInterstitial, which goes through AdManager.
 */
#include "game/services/AdShelterManager.h"

#include <cmath>

#include "game/foundation/DataManager.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticHelper.h"
#include "sdk/Services.h"

namespace game {

void AdShelterManager::Awake() { SingletonComponent<AdShelterManager>::Awake(); }

void AdShelterManager::Start() {
  if (Instance() != this) return;
  ReadRemoteSettings();
}

void AdShelterManager::ReadRemoteSettings() {
  const sdk::RemoteConfig* remote = sdk::Services::Current().remoteConfig;
  if (!remote) return;
  if (auto value = remote->GetValue(kKeyCondition))
    if (auto b = value->BooleanValue()) IsEnableLogShowAds = *b;
  if (auto value = remote->GetValue(kKeyCooldown))
    if (auto seconds = value->LongValue()) showAdsInterval = static_cast<double>(*seconds);
  // The minutes are cut to whole ones before the multiplication: 2.9 becomes 2 and gives 120 s,
  // while 0.5 gives 0.
  if (auto value = remote->GetValue(kKeyFirstCooldown))
    if (auto minutes = value->DoubleValue()) timeDelayShowAds = static_cast<int>(std::trunc(*minutes)) * 60;
}

void AdShelterManager::OnShelterDelivery(bool byPlayer, bool nonEmptyLoad) {
  if (!IsEnableLogShowAds || !byPlayer || !nonEmptyLoad) return;
  StartCoroutine(DelayedRequest());
}

engine::Task AdShelterManager::DelayedRequest() {
  co_await engine::WaitForSeconds(deliveryWaitSeconds);
  RequestShowAds();
}

void AdShelterManager::RequestShowAds() {
  // Without a data root or profile this stays 0, so a positive delay blocks the request. Played
  // time equal to the delay passes.
  int played = 0;
  if (DataManager* root = DataManager::Instance())
    if (UserProfileController* profile = root->userProfile.Get())
      played = profile->dataPlayer.counterTimePlay;
  if (played < timeDelayShowAds) return;
  TryShowInterstitial("newLogicShelter");
}

bool AdShelterManager::TryShowInterstitial(const std::string& placement) {
  AdManager* ads = AdManager::Instance();
  const bool ready = ads && ads->IsInterstitialLoaded();
  // Logged before the show and also when no ad is ready, so refused moments are counted too.
  if (!placement.empty()) AnalyticHelper::LogEventShowReward(false, ready, placement);
  if (ready) ads->ShowInterstitial();
  return ready;
}

double AdShelterManager::CurrentShowAdsInterval() {
  const AdShelterManager* pacing = Instance();
  return pacing ? pacing->showAdsInterval : kDefaultShowAdsInterval;
}

}  // namespace game
