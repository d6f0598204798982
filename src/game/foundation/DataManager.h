#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Reflection.h"
#include "engine/tasks/Task.h"
#include "game/foundation/DataShopController.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/LoadingPanel.h"
#include "game/foundation/SingletonComponent.h"
#include "game/foundation/UserProfileController.h"
#include "game/services/AttributionManager.h"
#include "game/services/NotificationController.h"
#include "game/ui/AudioAssistant.h"

namespace game {

// The root object of the game: made in the start scene and kept across every scene load. It is
// the one place every part of the game reaches the profile service (userProfile), the event hub
// (eventManager), the authored tables (dataShop), the audio player, the notification controller
// and the attribution manager from, as DataManager::Instance().
//
// Creation (Awake) of the first root: it registers itself, is kept across scene loads, sets
// isInit, initialises the profile service on its own object (which loads the whole profile before
// it returns), then the notification controller, the loading panel and the attribution manager,
// then the audio player on its own object, and finally caches the "_Color" shader id. A second
// root destroys its whole object and changes nothing else.
class DataManager : public SingletonComponent<DataManager> {
 public:
  ENGINE_COMPONENT(DataManager, SingletonComponent<DataManager>)
  static void Reflect(engine::TypeBuilder<DataManager>& t) {
    t.Field("dataShop", &DataManager::dataShop)
        .Field("loadingPanel", &DataManager::loadingPanel)
        .Field("_attributionManager", &DataManager::_attributionManager)
        .Field("_notificationController", &DataManager::_notificationController);
  }

  // How long the scene-loading task waits before the load and after it.
  static constexpr double kWaitBeforeLoadSeconds = 0.5;
  static constexpr double kWaitAfterLoadSeconds = 1.0;

  // ---- authored
  engine::AssetRef<DataShopController> dataShop;
  engine::Ref<LoadingPanel> loadingPanel;
  engine::Ref<AttributionManager> _attributionManager;
  engine::Ref<NotificationController> _notificationController;

  // ---- set at creation
  // True once the root registered itself; never cleared.
  bool isInit = false;
  // Components of the root object itself.
  engine::Ref<UserProfileController> userProfile;
  engine::Ref<AudioAssistant> audioAssistant;
  // The event hub; lives as long as the root.
  EventManager eventManager;

  void Awake() override;

  // Starts the scene-loading task on the root object: fade the loading panel in, wait 0.5 s, load
  // the scene asynchronously in single mode while the bar follows its progress, wait 1 s once it is
  // done, fade the panel out. Needs the world's SceneManager (logged and ignored without one).
  void LoadAsyncScene(const std::string& sceneName);
  // The task started by the last LoadAsyncScene (tests and tools).
  const engine::TaskHandle& loadSceneTask() const { return _loadSceneTask; }

  // Listening to the hub's profile-field and currency change events. The listener stays until
  // the subscription is removed, reset or destroyed; without a root nothing is added (an
  // empty subscription).
  [[nodiscard]] static engine::EventSubscription RegisterDataAssetUpdate(
      EventManager::OnUserAssetDataChange listener);
  static void RemoveDataAssetUpdate(engine::EventSubscription& subscription);
  [[nodiscard]] static engine::EventSubscription RegisterDataCurrencyUpdate(
      EventManager::OnUserCurrencyDataChange listener);
  static void RemoveDataCurrencyUpdate(engine::EventSubscription& subscription);

  NotificationController* GetNotification() const;

 private:
  engine::Task LoadSceneRoutine(std::string sceneName);

  engine::TaskHandle _loadSceneTask;
};

}  // namespace game
