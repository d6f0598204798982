/*
 * Connects the app-open ad service to the scene's life: initialising it leads to the first load,
 * and resuming may show an ad.
 */
#include "game/services/AppOpenAdLauncher.h"

#include "game/services/AppOpenAdManager.h"
#include "sdk/Services.h"

namespace game {

void AppOpenAdLauncher::Awake() {
  SingletonComponent<AppOpenAdLauncher>::Awake();
  // A duplicate stops here, so it does not initialise the service again.
  if (Instance() != this) return;
  if (sdk::AppOpenAds* service = sdk::Services::Current().appOpenAds)
    service->Initialize([] { AppOpenAdManager::Instance().LoadAd(); });
}

void AppOpenAdLauncher::OnApplicationPause(bool paused) {
  if (paused) return;
  if (AppOpenAdManager::ConfigResumeApp && !AppOpenAdManager::ResumeFromAds)
    AppOpenAdManager::Instance().ShowAdIfAvailable();
}

}  // namespace game
