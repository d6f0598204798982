/*
 * Brings analytics up and marks it ready for AnalyticHelper. CheckRoutine repeats RequestCheck
 * until an answer of Available reaches OnDependencyStatus through the main-thread queue; that step
 * also starts the remote configuration fetch, which OnFetchComplete finishes.
 */
#include "game/services/AnalyticsManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/foundation/DataManager.h"
#include "game/services/AnalyticHelper.h"
#include "sdk/Services.h"

namespace game {

void AnalyticsManager::Awake() { SingletonComponent<AnalyticsManager>::Awake(); }

void AnalyticsManager::Start() {
  if (Instance() != this) return;
  StartCoroutine(CheckRoutine());
}

engine::Task AnalyticsManager::CheckRoutine() {
  // The first check goes out at once and the wait follows it. A failed answer leaves the flag
  // false, so the loop itself is the retry.
  while (!isAnalyticsReady) {
    RequestCheck();
    co_await engine::WaitForSeconds(checkRetrySeconds);
  }
}

void AnalyticsManager::RequestCheck() {
  const sdk::Services& services = sdk::Services::Current();
  if (!services.analytics || !services.queue) return;
  // The queue pointer is taken here and captured, so the callback need not read the shared
  // services from another thread.
  sdk::MainThreadQueue* queue = services.queue;
  engine::Ref<AnalyticsManager> self(this);
  // This may run on the service's thread: it only hands the status over.
  services.analytics->CheckAndFixDependencies([queue, self](sdk::DependencyStatus status) {
    // The Ref is resolved inside the posted function, on the main thread, and tested because the
    // manager may be gone by then.
    queue->Post([self, status] {
      if (AnalyticsManager* manager = self.Get()) manager->OnDependencyStatus(status);
    });
  });
}

void AnalyticsManager::OnDependencyStatus(sdk::DependencyStatus status) {
  dependencyStatus = status;
  dependencyChecked = true;
  if (status != sdk::DependencyStatus::Available) {
    engine::Log::Error(std::string("Could not resolve all analytics dependencies: ") +
                       sdk::DependencyStatusName(status));
    return;
  }
  if (sdk::RemoteConfig* remote = sdk::Services::Current().remoteConfig) {
    remote->SetDefaults({});
    engine::Ref<AnalyticsManager> self(this);
    remote->Fetch(0.0, [self](sdk::FetchStatus fetched) {
      if (AnalyticsManager* manager = self.Get()) manager->OnFetchComplete(fetched);
    });
  }
  // Readiness does not wait for the fetch and does not need a remote configuration service.
  isAnalyticsReady = true;
}

void AnalyticsManager::OnFetchComplete(sdk::FetchStatus status) {
  isAnalyticsReady = true;
  // Fetched values are activated only on success; a failed fetch does not take readiness back.
  if (status == sdk::FetchStatus::Success)
    if (sdk::RemoteConfig* remote = sdk::Services::Current().remoteConfig) remote->Activate();
}

void AnalyticsManager::SetUserProperties() {
  DataManager* root = DataManager::Instance();
  UserProfileController* profile = root ? root->userProfile.Get() : nullptr;
  if (!profile) return;
  // These pass through the helper's readiness test, so a pause before analytics is ready sets
  // nothing.
  AnalyticHelper::SetUserProperty("max_level", std::to_string(profile->GetRegionLevel()));
  AnalyticHelper::SetUserProperty("time_play", std::to_string(profile->CounterPlayTime()));
}

void AnalyticsManager::OnApplicationPause(bool paused) {
  if (paused) SetUserProperties();
}

void AnalyticsManager::OnApplicationQuit() { SetUserProperties(); }

}  // namespace game
