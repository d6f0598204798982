#pragma once

#include "engine/data/Reflection.h"
#include "engine/tasks/Task.h"
#include "game/foundation/SingletonComponent.h"
#include "sdk/Analytics.h"
#include "sdk/RemoteConfig.h"

namespace game {

// Starts the analytics service and fetches the remote configuration. A scene singleton of the
// gameplay scene. Until the service's dependencies are confirmed it asks again every
// checkRetrySeconds. The service may answer the check on a thread of its own: the answer is
// handed to the main thread (the services' queue) before anything reads or writes game state, so
// isAnalyticsReady changes on the main thread only, and only from false to true.
// When the game goes to the background and when it quits, the user properties "max_level" and
// "time_play" are set.
class AnalyticsManager : public SingletonComponent<AnalyticsManager> {
 public:
  ENGINE_COMPONENT(AnalyticsManager, SingletonComponent<AnalyticsManager>)
  static void Reflect(engine::TypeBuilder<AnalyticsManager>& t) {
    t.Field("checkRetrySeconds", &AnalyticsManager::checkRetrySeconds);
  }

  double checkRetrySeconds = 10.0;

  bool isAnalyticsReady = false;
  sdk::DependencyStatus dependencyStatus = sdk::DependencyStatus::UnavailableOther;
  bool dependencyChecked = false;

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // The check's answer, on the main thread.
  void OnDependencyStatus(sdk::DependencyStatus status);
  void OnFetchComplete(sdk::FetchStatus status);

 private:
  engine::Task CheckRoutine();
  void RequestCheck();
  void SetUserProperties();
};

}  // namespace game
