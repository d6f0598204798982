/*
 * Follows an ad request from the game's call to its result, with the layer manager, the popups and
 * the simulated sponsor card all live. Start adds the services and the ad and analytics managers
 * to the layer fixture, and Step then advances the services before the world's frame, so results
 * arrive ahead of that frame's updates. The tests read the outcome from the callback, the popup,
 * the texts on the card, the recorded request and the time scale.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../ui/LayerFixture.h"
#include "ServicesFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/AnalyticHelper.h"
#include "game/services/RewardedAdRequest.h"
#include "game/services/ServiceTypes.h"
#include "game/ui/UICanvasPopup.h"

namespace {

using sdk::AdKind;

// The layer manager with its popups, the services and the ad manager, frame by frame.
class RewardedContractTest : public layertest::LayerFixture {
 protected:
  // The store is a member and ends with this object, so it stops being the current one first.
  ~RewardedContractTest() override { engine::KeyValueStore::SetCurrent(nullptr); }
  void Start(sdk::AdsMode mode) {
    engine::KeyValueStore::SetCurrent(&store);
    game::RegisterServiceTypes();
    sdk::LocalServices::Options options;
    options.config = servicetest::TestConfig();
    options.ads = mode;
    services = std::make_unique<sdk::LocalServices>(std::move(options));
    engine::GameObject* go = world.CreateGameObject("Services");
    ads = go->AddComponent<game::AdManager>();
    analytics = go->AddComponent<game::AnalyticsManager>();
    // Ten frames are enough for the zero-second initialisation and loading of the test
    // configuration, so a simulated rewarded ad can be requested straight after Start.
    for (int i = 0; i < 10; ++i) Step();
  }
  void Step() {
    services->Advance(layertest::kFrame);
    Frame();
  }
  void StepSeconds(double s) {
    // The added half rounds to the nearest frame, so a quotient of 179.999 still gives 180 steps.
    for (int i = 0, n = static_cast<int>(s / layertest::kFrame + 0.5); i < n; ++i) Step();
  }
  // Null when the bottom layer is empty or holds something other than this popup type.
  game::UICanvasPopup* Popup() {
    return dynamic_cast<game::UICanvasPopup*>(
        controller->GetCurrentLayer(game::AbsUICanvas::Position::Bottom));
  }
  // Returns the raw text of the newest matching record, or an empty string when there is none.
  // Expected fragments must therefore be written without spaces, as the file stores them.
  std::string LastRequest() const {
    std::string last;
    for (const std::string& line : services->analytics().file().Lines())
      if (line.find("show_rewarded_ads") != std::string::npos) last = line;
    return last;
  }
  engine::GameObject* FindCard() const {
    for (engine::Canvas* c : world.FindObjectsOfType<engine::Canvas>())
      if (c->gameObject()->name() == "SponsorCard") return c->gameObject();
    return nullptr;
  }
  // A missing card, path or text component gives "(none)", so a failed comparison prints something
  // readable instead of crashing.
  std::string CardText(const char* path) const {
    engine::GameObject* card = FindCard();
    engine::Transform* t = card ? card->transform()->Find(path) : nullptr;
    engine::Text* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "(none)";
  }

  engine::KeyValueStore store;
  std::unique_ptr<sdk::LocalServices> services;
  game::AdManager* ads = nullptr;
  game::AnalyticsManager* analytics = nullptr;
};

TEST_F(RewardedContractTest, WithNoAdThePlayerSeesOopsAndNothingIsGranted) {
  Start(sdk::AdsMode::None);
  ASSERT_TRUE(analytics->isAnalyticsReady);
  bool called = false;
  // The return value tells whether an ad was started. On false the callback is not called at all,
  // which the 70 s below confirm.
  EXPECT_FALSE(game::RewardedAdRequest::Request(nullptr, "UIBooster", game::RewardPlacement::Booster,
                                                [&](bool) { called = true; }));
  game::UICanvasPopup* popup = Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->txtTitle->text, "Oops!");
  EXPECT_EQ(popup->txtInfo->text, "Can't load video");
  EXPECT_TRUE(popup->btnClose->gameObject()->activeSelf()) << "closable";
  EXPECT_NE(
      LastRequest().find(R"([["has_ads","False"],["internet_available","True"],["placement","UIBooster"]])"),
      std::string::npos)
      << LastRequest();
  StepSeconds(70);
  EXPECT_FALSE(called);
  EXPECT_GT(services->ads().LoadRequests(AdKind::Rewarded), 1)
      << "the readiness test asked for a load, retries follow";
}

TEST_F(RewardedContractTest, ARewardedCardGrantsOnlyWhenItPlaysToItsEnd) {
  Start(sdk::AdsMode::Simulated);
  std::vector<bool> results;
  ASSERT_TRUE(game::RewardedAdRequest::Request(nullptr, "Revive", game::RewardPlacement::Revive,
                                               [&](bool r) { results.push_back(r); }));
  ASSERT_NE(FindCard(), nullptr) << "a sponsor card covers the screen";
  EXPECT_EQ(CardText("Panel/Countdown"), "Reward in 6 s");
  // Step keeps running the world while the card is up, so an unchanged game time shows that it is
  // the time scale that stops the game.
  const double gameTime = world.time().time;
  StepSeconds(3);
  EXPECT_EQ(CardText("Panel/Countdown"), "Reward in 3 s");
  EXPECT_EQ(world.time().time, gameTime) << "the game stands still behind the card";
  EXPECT_TRUE(results.empty());
  // 3 + 3.1 = 6.1 s, just past the 6 s the test configuration gives a rewarded ad.
  StepSeconds(3.1);
  EXPECT_EQ(FindCard(), nullptr);
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(world.time().timeScale, 1.0) << "and runs again once it is gone";

  // Closed early: the card goes, no reward.
  ASSERT_TRUE([&] {
    // The ad just shown is used up, so the second half waits up to 60 frames for the next one.
    for (int i = 0; i < 60 && !ads->IsRewardVideoLoaded(); ++i) Step();
    return ads->IsRewardVideoLoaded();
  }());
  results.clear();
  // Asked from a screen that stopped the game itself (the revive screen): still stopped after.
  world.time().timeScale = 0.0;
  ASSERT_TRUE(game::RewardedAdRequest::Request(nullptr, "Revive", game::RewardPlacement::Revive,
                                               [&](bool r) { results.push_back(r); }));
  StepSeconds(1);
  // Pressed after 1 of the 6 seconds. Closing early leaves the callback uncalled, rather than
  // calling it with false.
  services->cards().PressButton();
  Step();
  EXPECT_EQ(FindCard(), nullptr);
  EXPECT_TRUE(results.empty());
  // The card restores the scale it found, 0 here and 1 in the first half, so it must not simply
  // set 1.
  EXPECT_EQ(world.time().timeScale, 0.0);
}

TEST_F(RewardedContractTest, AnInterstitialCardCanBeSkippedOnlyAfterItsWait) {
  Start(sdk::AdsMode::Simulated);
  StepSeconds(31);
  ASSERT_TRUE(ads->IsInterstitialLoaded());
  ads->ShowInterstitial();
  ASSERT_NE(FindCard(), nullptr);
  // The configuration allows skipping after 2 s, and the label counts that wait down.
  EXPECT_EQ(CardText("Panel/Button/Label"), "Skip in 2");
  services->cards().PressButton();
  Step();
  EXPECT_NE(FindCard(), nullptr) << "too early to skip";
  StepSeconds(2);
  EXPECT_EQ(CardText("Panel/Button/Label"), "Skip");
  services->cards().PressButton();
  Step();
  EXPECT_EQ(FindCard(), nullptr);
  EXPECT_FALSE(ads->isInterShowing);
  // The impression was counted once although the ad was skipped before its end.
  EXPECT_EQ(store.GetInt(game::AnalyticHelper::kKeyInterCounter), 1);
}

}  // namespace
