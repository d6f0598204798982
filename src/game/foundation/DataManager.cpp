/*
 * Starts the game's shared services on one persistent object and runs scene changes behind the
 * loading panel. Awake wires the profile service to the authored tables and to the event hub; a
 * missing part is logged or skipped and the rest still starts. LoadAsyncScene hands the work to a
 * coroutine that spans many frames. The static Register functions look up the root and subscribe
 * to its hub, so callers need no pointer to it.
 */
#include "game/foundation/DataManager.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/foundation/ShaderPropertyCached.h"

namespace game {

void DataManager::Awake() {
  // The first root stays the only one: a later one destroys its own object.
  SingletonComponent<DataManager>::Awake();
  // The base call returns here even for a second root, so without this exit the duplicate would go
  // on to start its own profile and services.
  if (IsDestroyed() || Instance() != this) return;
  if (engine::World* w = world()) w->DontDestroyOnLoad(gameObject());
  isInit = true;

  userProfile = GetComponent<UserProfileController>();
  if (UserProfileController* profile = userProfile.Get()) {
    // Stays empty without a data container, and the profile's Init still runs with it.
    ProfileTables tables;
    if (const DataShopController* shop = dataShop.Get())
      tables = shop->MakeProfileTables();
    else
      engine::Log::Error(
          "Root object has no data container (dataShop): the profile loads without region tables");
    profile->Init(tables, &eventManager);
  } else {
    engine::Log::Error("Root object has no UserProfileController: the profile is not loaded");
  }

  if (NotificationController* notifications = _notificationController.Get()) notifications->Init();
  if (LoadingPanel* panel = loadingPanel.Get())
    panel->Init();
  else
    engine::Log::Warning("Root object has no loading panel: scene loads run without one");
  if (AttributionManager* attribution = _attributionManager.Get()) attribution->Init();

  audioAssistant = GetComponent<AudioAssistant>();
  if (AudioAssistant* audio = audioAssistant.Get())
    audio->InitConstant();
  else
    engine::Log::Warning("Root object has no AudioAssistant: the game runs without music and sounds");

  ShaderPropertyCached::GetHashIdProperty();
}

void DataManager::LoadAsyncScene(const std::string& sceneName) {
  _loadSceneTask = StartCoroutine(LoadSceneRoutine(sceneName));
}

// The name is taken by value because the coroutine outlives the call: the caller's string may be
// gone after the first wait.
engine::Task DataManager::LoadSceneRoutine(std::string sceneName) {
  // The panel can be destroyed during any wait, so each step asks the Ref again instead of keeping
  // a raw pointer.
  engine::Ref<LoadingPanel> panel = loadingPanel;
  if (LoadingPanel* p = panel.Get()) {
    p->FadeIn();
    p->UpdateProcess(0.0f);
  }
  co_await engine::WaitForSeconds(kWaitBeforeLoadSeconds);

  engine::World* w = world();
  engine::SceneManager* scenes = w ? w->Service<engine::SceneManager>() : nullptr;
  if (!scenes) {
    engine::Log::Error("Scene not loaded, the world has no SceneManager: " + sceneName);
    if (LoadingPanel* p = panel.Get()) p->FadeOut();
    co_return;
  }
  std::shared_ptr<engine::AsyncOperation> load =
      scenes->LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
  // Progress is read after the frame wait, so the last pass also shows the finished load's value.
  // The fixed waits around the load add 1.5 s to it.
  while (!load->isDone()) {
    co_await engine::NextFrame();
    if (LoadingPanel* p = panel.Get()) p->UpdateProcess(load->progress());
  }
  // A failed load was logged by the scene manager; the panel still goes away.
  co_await engine::WaitForSeconds(kWaitAfterLoadSeconds);
  if (LoadingPanel* p = panel.Get()) p->FadeOut();
}

engine::EventSubscription DataManager::RegisterDataAssetUpdate(EventManager::OnUserAssetDataChange listener) {
  DataManager* root = Instance();
  if (!root) return {};
  return root->eventManager.OnUserDataAssetChange.Subscribe(std::move(listener));
}

// Works through the subscription alone, so it needs no root.
void DataManager::RemoveDataAssetUpdate(engine::EventSubscription& subscription) { subscription.Reset(); }

engine::EventSubscription DataManager::RegisterDataCurrencyUpdate(
    EventManager::OnUserCurrencyDataChange listener) {
  DataManager* root = Instance();
  if (!root) return {};
  return root->eventManager.OnUserCurrencyChange.Subscribe(std::move(listener));
}

void DataManager::RemoveDataCurrencyUpdate(engine::EventSubscription& subscription) { subscription.Reset(); }

NotificationController* DataManager::GetNotification() const { return _notificationController.Get(); }

}  // namespace game
