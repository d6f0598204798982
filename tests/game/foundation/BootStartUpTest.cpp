#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioWorld.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeZone.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestDriver.h"
#include "engine/ui/UiWorld.h"
#include "game/GameBoot.h"
#include "game/GameTypes.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/ExtendedPrefs.h"
#include "game/foundation/LoadingPanel.h"
#include "game/foundation/PopUpWarningDataLostManager.h"
#include "game/foundation/SaveNotice.h"
#include "game/foundation/ShaderPropertyCached.h"
#include "game/foundation/TimeManager.h"
#include "game/screens/UI_TermOfUse.h"
#include "game/services/AttributionManager.h"
#include "game/services/NotificationController.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/UICanvasController.h"
#include "game/ui/UICanvasKey.h"
#include "game/ui/UICanvasPopup.h"

namespace {

using engine::DateTime;
using game::DataManager;

constexpr double kFrame = 1.0 / 60.0;

// One run of the game as the app makes it: a world with its UI, audio and scene services, over a
// store and a clock that outlive it (so a second run finds what the first one saved).
struct GameRun {
  GameRun() : world(), ui(world), audio(world), scenes(world) { engine::World::SetCurrent(&world); }
  ~GameRun() { game::AudioAssistant::mixBuffer.clear(); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  int frame() const { return world.time().frameCount; }

  engine::World world;
  engine::UiWorld ui;
  engine::AudioWorld audio;
  engine::SceneManager scenes;
};

// "Root/Child/..." of an object, for clicking it by path.
std::string PathOf(const engine::GameObject* go) {
  std::string path = go->name();
  for (const engine::Transform* t = go->transform()->parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

// The layers shown now, in every band.
int ShownLayerCount(const game::UICanvasController& layers) {
  int n = 0;
  for (const auto& [band, shown] : layers.layersDict) {
    (void)band;
    for (const auto& layer : shown) n += layer ? 1 : 0;
  }
  return n;
}

class BootStartUpTest : public ::testing::Test {
 protected:
  // 2026-03-15 10:00 in UTC+07:00: day 74.
  BootStartUpTest()
      : clock(DateTime(2026, 3, 15, 3, 0, 0, engine::DateTimeKind::Utc), engine::TimeZone::FixedOffset(420)) {
  }

  void SetUp() override {
    engine::Screen::SetSize(1080, 1920);
    game::RegisterGameTypes();
    engine::Assets::SetDataRoot(SALVAGE_DATA_DIR);
    engine::AudioClips::SetDataRoot(SALVAGE_DATA_DIR);
    ASSERT_TRUE(engine::AudioBackend::SetCurrent(&backend));
    engine::KeyValueStore::SetCurrent(&store);
    engine::Clock::SetCurrent(&clock);
  }
  void TearDown() override {
    run.reset();
    // Cached prefabs hold template worlds; drop them while the engine's registries still live.
    engine::Assets::Clear();
    engine::Clock::SetCurrent(nullptr);
    engine::KeyValueStore::SetCurrent(nullptr);
    engine::AudioBackend::SetCurrent(nullptr);
  }

  // Boots a new run and steps until "GamePlay" had its first frame (the day check ran).
  GameRun& StartGame() {
    GameRun& r = NewRun();
    EXPECT_TRUE(game::Boot(r.world, r.scenes));
    for (int guard = 0; guard < 600 && !r.scenes.GetSceneByName("GamePlay"); ++guard) r.Step();
    r.Step();
    return r;
  }

  GameRun& NewRun() {
    run.reset();
    run.emplace();
    return *run;
  }

  engine::SilentAudioBackend backend;
  engine::KeyValueStore store;
  engine::TestClock clock;
  std::optional<GameRun> run;
};

TEST_F(BootStartUpTest, TheRootObjectSetsItselfUpInOrderAndStaysAcrossLoads) {
  GameRun& r = NewRun();
  engine::GameObject* go = engine::Instantiate("prefabs/boot/DataManager.json");
  ASSERT_NE(go, nullptr);
  DataManager* root = go->GetComponent<DataManager>();
  ASSERT_NE(root, nullptr);

  EXPECT_EQ(DataManager::Instance(), root);
  EXPECT_TRUE(root->isInit);
  EXPECT_EQ(go->sceneHandle(), engine::World::kDontDestroyOnLoadScene);
  ASSERT_TRUE(root->userProfile);
  EXPECT_EQ(root->userProfile.Get(), go->GetComponent<game::UserProfileController>());
  EXPECT_TRUE(root->userProfile->isInit);
  EXPECT_EQ(root->userProfile->eventManager(), &root->eventManager);
  ASSERT_NE(root->userProfile->dataPlayer.GetCurrentRegion(), nullptr)
      << "the region tables came from dataShop";
  EXPECT_EQ(root->dataShop->allRegion.size(), 1u);
  ASSERT_NE(root->GetNotification(), nullptr);
  EXPECT_TRUE(root->GetNotification()->isInitialized());
  EXPECT_TRUE(root->_attributionManager->isInitialized());
  ASSERT_TRUE(root->loadingPanel);
  EXPECT_EQ(root->loadingPanel->canvasGroup.Get(), root->loadingPanel->GetComponent<engine::CanvasGroup>());
  EXPECT_FALSE(root->loadingPanel->gameObject()->activeSelf()) << "hidden until a load";
  EXPECT_EQ(root->audioAssistant.Get(), game::AudioAssistant::instance.Get());
  EXPECT_EQ(root->audioAssistant.Get(), go->GetComponent<game::AudioAssistant>());
  EXPECT_NE(game::ShaderPropertyCached::colorProperty, 0);

  // A second root goes, whole, and changes nothing.
  const int dayPlay = root->userProfile->dataPlayer.dayPlay;
  engine::GameObject* second = engine::Instantiate("prefabs/boot/DataManager.json");
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->IsDestroyed());
  EXPECT_EQ(DataManager::Instance(), root);
  EXPECT_EQ(game::AudioAssistant::instance.Get(), root->audioAssistant.Get());
  r.Step();
  EXPECT_EQ(root->userProfile->dataPlayer.dayPlay, dayPlay);
  EXPECT_EQ(store.GetInt("keyDataUserDAY_PLAY"), 1);

  // Listeners reach the root's hub and leave it with their subscription.
  int heard = 0;
  {
    engine::EventSubscription listening =
        DataManager::RegisterDataCurrencyUpdate([&](game::CURRENCY_TYPE) { ++heard; });
    root->userProfile->AddCurrency(game::CURRENCY_TYPE::BRICK, 3);
    DataManager::RemoveDataCurrencyUpdate(listening);
    root->userProfile->AddCurrency(game::CURRENCY_TYPE::BRICK, 3);
  }
  EXPECT_EQ(heard, 1);
}

TEST_F(BootStartUpTest, ARootWithoutItsPartsSaysSoAndStillStarts) {
  NewRun();
  engine::LogCapture log;
  engine::GameObject* go = run->world.CreateGameObject("Bare");
  auto* root = go->AddComponent<DataManager>();
  EXPECT_TRUE(root->isInit);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Root object has no UserProfileController"));
  root->LoadAsyncScene("GamePlay");  // no panel: the load runs all the same
  run->Step(40);
  EXPECT_NE(run->scenes.GetSceneByName("GamePlay"), nullptr);
}

TEST_F(BootStartUpTest, ABadSceneNameIsLoggedAndThePanelStillGoesAway) {
  GameRun& r = NewRun();
  engine::GameObject* go = engine::Instantiate("prefabs/boot/DataManager.json");
  DataManager* root = go->GetComponent<DataManager>();
  engine::LogCapture log;
  root->LoadAsyncScene("NoSuchScene");
  r.Step(31 + 60 + 25);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NoSuchScene"));
  EXPECT_FALSE(root->loadingPanel->gameObject()->activeSelf());
  EXPECT_FALSE(root->loadSceneTask().IsRunning());
}

// From an empty store: the start scene, the loading panel's timings, "GamePlay", the day check.
TEST_F(BootStartUpTest, FirstStartLoadsGamePlayBehindThePanelAndStoresOnlyTheGamesKeys) {
  GameRun& r = NewRun();
  ASSERT_TRUE(game::Boot(r.world, r.scenes));
  DataManager* root = DataManager::Instance();
  ASSERT_NE(root, nullptr);
  game::LoadingPanel* panel = root->loadingPanel.Get();
  ASSERT_NE(panel, nullptr);
  engine::CanvasGroup* group = panel->canvasGroup.Get();
  EXPECT_FALSE(panel->gameObject()->activeSelf());

  // Frame 1: the driver's first frame starts the one scene-loading task; the panel fades in.
  r.Step();
  EXPECT_TRUE(root->loadSceneTask().IsRunning());
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_LT(group->alpha, 1.0f);
  EXPECT_FLOAT_EQ(panel->imgFill->fillAmount, 0.0f);
  r.Step(21);  // 0.35 s later it is fully shown
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);

  // The load itself begins 0.5 s (30 frames) after the task started.
  while (r.frame() < 30) {
    r.Step();
    ASSERT_FALSE(r.scenes.isLoading()) << "frame " << r.frame();
  }
  r.Step();
  EXPECT_TRUE(r.scenes.isLoading()) << "frame 31";

  // The bar follows the load until "GamePlay" is there.
  float lastFill = 0.0f;
  int guard = 0;
  while (!r.scenes.GetSceneByName("GamePlay") && guard++ < 600) {
    r.Step();
    EXPECT_GE(panel->imgFill->fillAmount, lastFill);
    lastFill = panel->imgFill->fillAmount;
  }
  ASSERT_NE(r.scenes.GetSceneByName("GamePlay"), nullptr);
  const int loadedAt = r.frame();
  EXPECT_FLOAT_EQ(panel->imgFill->fillAmount, 1.0f);
  EXPECT_EQ(r.scenes.GetSceneByName("Start"), nullptr) << "single mode replaced the start scene";
  EXPECT_EQ(DataManager::Instance(), root) << "the root survived the change it caused";
  ASSERT_NE(game::TimeManager::Instance(), nullptr);

  // The gameplay scene's first frame ran the day check: the terms screen, once, and nothing else.
  r.Step();
  game::UICanvasController* layers = game::UICanvasController::Instance();
  ASSERT_NE(layers, nullptr);
  auto* terms = layers->GetLayer<game::UI_TermOfUse>();
  ASSERT_NE(terms, nullptr);
  EXPECT_EQ(terms->layerKey, game::UICanvasKey::TERMS_OF_USE);
  EXPECT_EQ(ShownLayerCount(*layers), 1);
  EXPECT_EQ(layers->GetLayer<game::UICanvasPopup>(), nullptr) << "no data-loss warning on the first run";
  EXPECT_EQ(store.GetInt(game::PopUpWarningDataLostManager::key_save_policy_link, -1), 1);

  // 1 s after the load the panel fades out over 0.35 s, then hides.
  while (r.frame() < loadedAt + 59) {
    r.Step();
    ASSERT_FLOAT_EQ(group->alpha, 1.0f) << "frame " << r.frame();
  }
  r.Step(2);
  EXPECT_LT(group->alpha, 1.0f);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  r.Step(22);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_FALSE(root->loadSceneTask().IsRunning());

  // Its button, tapped through the real event routing, closes it.
  ASSERT_NE(layers->GetLayer<game::UI_TermOfUse>(), nullptr);
  const std::string agree =
      PathOf(layers->GetLayer<game::UI_TermOfUse>()->gameObject()) + "/Window/ButtonAgree";
  EXPECT_TRUE(engine::ui::PressButton(r.world, agree)) << agree;
  r.Step(30);
  EXPECT_EQ(layers->GetLayer<game::UI_TermOfUse>(), nullptr);
  EXPECT_EQ(ShownLayerCount(*layers), 1) << "only the HUD, which went under the terms";
  EXPECT_EQ(layers->GetCurrentLayer(game::AbsUICanvas::Position::Bottom),
            layers->GetLayer(game::UICanvasKey::INGAME));

  // The store holds every first-run key with its value, and nothing the game does not name.
  const std::string lastStart = store.GetString(game::TimeManager::KEY_TIME_MANAGER_SAVE_DAY);
  EXPECT_EQ(game::ExtendedPrefs::GetDateTime(game::TimeManager::KEY_TIME_MANAGER_SAVE_DAY),
            DateTime(2026, 3, 15, 10, 0, 0));
  const std::map<std::string, int> ints = {
      {"keyDataUserCURRENT_REGION", 0},
      {"keyItemOwned_Id_0", 1},
      {"keyItemOwned_Id_21", 1},
      {"keyDataUserCURRENT_HAT_WEARING", 0},
      {"keyDataUserCURRENT_WEAPON_ID", 21},
      {"keyDataUserDAY_OF_YEAR_START_PLAY", 74},
      {"KeyFirstTimePlayGame", 1},
      {"KeyFirstTimeUpdate1.0", 0},
      {"KeyFirstTimeUpdate0.5", 0},
      {"KEY_SAVE_DAY_PLAY_COUNTER", 74},
      {"keyDataUserDAY_PLAY", 1},
      {game::PopUpWarningDataLostManager::key_save_policy_link, 1},
  };
  std::vector<std::string> expected;
  for (const auto& [key, value] : ints) {
    expected.push_back(key);
    EXPECT_EQ(store.TypeOf(key), engine::KeyValueStore::ValueType::Int) << key;
    EXPECT_EQ(store.GetInt(key, -1), value) << key;
  }
  EXPECT_FLOAT_EQ(store.GetFloat(game::AudioAssistant::KEY_MUSIC_VOLUME, -1.0f), 0.8f);
  EXPECT_FLOAT_EQ(store.GetFloat(game::AudioAssistant::KEY_SFX_VOLUME, -1.0f), 0.5f);
  expected.push_back(game::AudioAssistant::KEY_MUSIC_VOLUME);
  expected.push_back(game::AudioAssistant::KEY_SFX_VOLUME);
  expected.push_back(game::TimeManager::KEY_TIME_MANAGER_SAVE_DAY);
  // The gameplay scene's heartbeat counts play time from its first frame.
  EXPECT_GE(store.GetInt("keyDataUserTIME_PLAY_SAVED", -1), 1);
  expected.push_back("keyDataUserTIME_PLAY_SAVED");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(store.Keys(), expected);
}

// Later starts over the same store: the terms screen never again; the data-loss warning on a
// later day only.
TEST_F(BootStartUpTest, LaterStartsWarnOnALaterDayOnly) {
  StartGame();
  ASSERT_NE(game::UICanvasController::Instance()->GetLayer<game::UI_TermOfUse>(), nullptr);

  // The same day (later in the evening): nothing is shown.
  clock.AdvanceSeconds(10.0 * 3600.0);
  StartGame();
  game::UICanvasController* layers = game::UICanvasController::Instance();
  ASSERT_NE(layers, nullptr);
  EXPECT_EQ(ShownLayerCount(*layers), 0);

  // Two days later: the warning popup with its close button, and no terms screen.
  clock.AdvanceSeconds(48.0 * 3600.0);
  GameRun& r = StartGame();
  layers = game::UICanvasController::Instance();
  ASSERT_NE(layers, nullptr);
  EXPECT_EQ(layers->GetLayer<game::UI_TermOfUse>(), nullptr);
  auto* popup = layers->GetLayer<game::UICanvasPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(ShownLayerCount(*layers), 1);
  EXPECT_EQ(popup->txtTitle->text, "Warning");
  EXPECT_EQ(popup->txtInfo->text,
            "If you delete the game, all of your data will be lost and unable to restore.");
  EXPECT_TRUE(popup->btnClose->gameObject()->activeInHierarchy());
  EXPECT_EQ(game::ExtendedPrefs::GetDateTime(game::TimeManager::KEY_TIME_MANAGER_SAVE_DAY).Day(), 17);
  // The loading panel catches every touch until it has faded out (1 s + 0.35 s after the load).
  EXPECT_FALSE(engine::ui::PressButton(r.world, PathOf(popup->btnClose->gameObject())));
  r.Step(90);
  EXPECT_TRUE(engine::ui::PressButton(r.world, PathOf(popup->btnClose->gameObject())));
  r.Step(30);
  EXPECT_EQ(layers->GetLayer<game::UICanvasPopup>(), nullptr);
  EXPECT_EQ(store.GetInt("keyDataUserDAY_PLAY"), 2) << "the profile counted the new day too";
}

// Messages of the log that start with text.
int CountStartingWith(const engine::LogCapture& log, const std::string& text) {
  int n = 0;
  for (const engine::LogRecord& record : log.Records()) n += record.message.rfind(text, 0) == 0 ? 1 : 0;
  return n;
}

// A data folder that cannot be written: said once however often the game saves, shown in the
// window while it lasts, and gone (said once) when a later save works.
TEST_F(BootStartUpTest, AnUnwritableDataFolderIsReportedOnceAndShownUntilSavingWorks) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("salvage-boot-unwritable-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // A file where the folder should be: unwritable for root too.
  std::ofstream(dir / "blocker") << "not a folder";
  const std::filesystem::path file = dir / "blocker" / "store.json";
  store.Open(file);

  engine::LogCapture log;
  GameRun& r = StartGame();
  EXPECT_EQ(CountStartingWith(log, "Progress will not be saved: " + file.string()), 1)
      << "the first start saves at every key it sets";
  auto* notice = engine::FindObjectOfType<game::SaveNotice>();
  ASSERT_NE(notice, nullptr);
  ASSERT_TRUE(notice->_panel);
  EXPECT_TRUE(notice->_panel->activeInHierarchy());
  const std::string shown = notice->_label->text;
  EXPECT_NE(shown.find("Progress will not be saved:"), std::string::npos) << shown;
  EXPECT_NE(shown.find(file.string()), std::string::npos) << shown;

  // Still failing: quiet, still shown.
  DataManager::Instance()->userProfile->AddCurrency(game::CURRENCY_TYPE::COIN, 5);
  r.Step();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(notice->_panel->activeInHierarchy());

  std::filesystem::remove(dir / "blocker");
  DataManager::Instance()->userProfile->AddCurrency(game::CURRENCY_TYPE::COIN, 5);
  r.Step();
  EXPECT_FALSE(notice->_panel->activeInHierarchy());
  EXPECT_EQ(CountStartingWith(log, "Progress is saved again: " + file.string()), 1);
  engine::KeyValueStore saved(file);
  EXPECT_EQ(saved.LastLoadResult(), engine::KeyValueStore::LoadResult::Loaded);
  EXPECT_EQ(saved.GetInt("keyDataUserCURRENT_WEAPON_ID", -1), 21) << "everything set meanwhile was kept";
  run.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
