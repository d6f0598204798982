#pragma once

#include "engine/data/Reflection.h"
#include "game/foundation/SingletonComponent.h"

namespace game {

// Starts the app-open ad service when it is created (then the first load runs), and shows an
// app-open ad when the game returns to the foreground, unless it returns from one of the game's
// own interstitial or rewarded ads. A scene singleton of the gameplay scene.
class AppOpenAdLauncher : public SingletonComponent<AppOpenAdLauncher> {
 public:
  ENGINE_COMPONENT(AppOpenAdLauncher, SingletonComponent<AppOpenAdLauncher>)

  void Awake() override;
  void OnApplicationPause(bool paused) override;
};

}  // namespace game
