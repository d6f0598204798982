#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeZone.h"
#include "game/GameTypes.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/DataShopController.h"
#include "game/foundation/UserProfileController.h"
#include "game/services/AdManager.h"
#include "game/services/AdShelterManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AppOpenAdManager.h"
#include "sdk/LocalServices.h"

namespace servicetest {

constexpr double kFrame = 1.0 / 60.0;

// Services whose stand-in loads and initialisation complete on the next frame, with sample tokens.
inline sdk::ServiceConfig TestConfig(double loadSeconds = 0.0) {
  sdk::ServiceConfig config = sdk::ServiceConfig::FromJson(nlohmann::json::parse(R"({
    "attribution": {"appToken": "abcdef123456",
                    "tokens": {"impress_inter": "tokint", "impress_reward": "tokrew", "level_1": "tokl01",
                               "level_2": "tokl02", "level_3": "tokl03", "level_4": "tokl04", "level_5": "tokl05"}},
    "simulator": {"initSeconds": 0, "loadSeconds": 0, "interstitialSeconds": 5, "skipAfterSeconds": 2,
                  "rewardedSeconds": 6, "appOpenSeconds": 4, "network": "TestNet", "rewardedRevenue": 0.02,
                  "interstitialRevenue": 0.01}
  })"),
                                                           "test");
  config.simulator.loadSeconds = loadSeconds;
  return config;
}

// A memory store, a test clock (UTC, 2026-03-15 10:00), a world and local services driven frame by
// frame (the services first, so results arrive before the frame's updates). The services outlive
// the world, as in the game.
class ServicesTest : public ::testing::Test {
 protected:
  explicit ServicesTest(sdk::AdsMode mode = sdk::AdsMode::Simulated, double loadSeconds = 0.0)
      : clock(engine::DateTime(2026, 3, 15, 10, 0, 0, engine::DateTimeKind::Utc), engine::TimeZone::Utc()) {
    engine::KeyValueStore::SetCurrent(&store);
    engine::Clock::SetCurrent(&clock);
    engine::World::SetCurrent(&world);
    engine::Assets::SetDataRoot(SALVAGE_DATA_DIR);
    game::RegisterGameTypes();
    sdk::LocalServices::Options options;
    options.config = TestConfig(loadSeconds);
    options.ads = mode;
    services = std::make_unique<sdk::LocalServices>(std::move(options));
    game::AdShelterManager::IsEnableLogShowAds = false;
    game::AppOpenAdManager::Reset();
    game::AppOpenAdManager::ResumeFromAds = false;
  }
  ~ServicesTest() override {
    engine::KeyValueStore::SetCurrent(nullptr);
    engine::Clock::SetCurrent(nullptr);
  }

  void Frame() {
    services->Advance(kFrame);
    world.Step(kFrame);
  }
  void Seconds(double s) {
    for (int i = 0, n = static_cast<int>(s / kFrame + 0.5); i < n; ++i) Frame();
  }
  // Frames until `done` holds (at most `limit` seconds); false when it never did.
  template <class F>
  bool Until(F done, double limit = 120.0) {
    for (double t = 0; t < limit; t += kFrame) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  // The gameplay scene's service object (ad manager, pacing, analytics), started.
  engine::GameObject* MakeManagers(bool analytics = true) {
    engine::GameObject* go = world.CreateGameObject("Services");
    ads = go->AddComponent<game::AdManager>();
    pacing = go->AddComponent<game::AdShelterManager>();
    if (analytics) analyticsManager = go->AddComponent<game::AnalyticsManager>();
    Frame();
    return go;
  }
  // The start scene's root object: the game tables and a profile on the test store.
  engine::GameObject* MakeGameRoot() {
    engine::GameObject* rootObject = world.CreateGameObject("DataManager");
    rootObject->SetActive(false);
    rootObject->AddComponent<game::DataManager>()->dataShop =
        engine::Assets::Load<game::DataShopController>("tables/DataShopController.json");
    rootObject->AddComponent<game::UserProfileController>();
    rootObject->SetActive(true);
    return rootObject;
  }
  // Until both ads are loaded.
  void LoadBoth() {
    ASSERT_TRUE(Until([&] {
      return services->ads().IsReady(sdk::AdKind::Interstitial) &&
             services->ads().IsReady(sdk::AdKind::Rewarded);
    }));
  }

  // The parsed lines of a record file kept in memory.
  static std::vector<nlohmann::json> Records(const sdk::JsonLinesFile& file) {
    std::vector<nlohmann::json> out;
    for (const std::string& line : file.Lines()) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  // Names of the analytics events recorded so far.
  std::vector<std::string> Events() const {
    std::vector<std::string> names;
    for (const nlohmann::json& r : Records(services->analytics().file()))
      if (r.contains("event")) names.push_back(r["event"]);
    return names;
  }
  const nlohmann::json* LastEvent(const std::string& name) const {
    static nlohmann::json found;
    bool any = false;
    for (const nlohmann::json& r : Records(services->analytics().file()))
      if (r.value("event", "") == name) {
        found = r;
        any = true;
      }
    return any ? &found : nullptr;
  }

  engine::KeyValueStore store;
  engine::TestClock clock;
  std::unique_ptr<sdk::LocalServices> services;
  engine::World world;
  game::AdManager* ads = nullptr;
  game::AdShelterManager* pacing = nullptr;
  game::AnalyticsManager* analyticsManager = nullptr;
};

}  // namespace servicetest
