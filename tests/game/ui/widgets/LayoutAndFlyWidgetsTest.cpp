/*
 * Steps the layout and currency-flight widgets frame by frame and checks what has changed after
 * each stretch. The layout updaters switch layout components on for a short time and then off
 * again, which the tests follow by counting enabled components. The flight tests move a particle
 * effect to a target, wait for its report, and see the element go back to a pool that serves the
 * next request. Several calls do their first part before they return, so state is often checked
 * before any step.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/data/Prefab.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/ui/widgets/CurrencyElement.h"
#include "game/ui/widgets/GlobalCurrency.h"
#include "game/ui/widgets/UILayoutUpdate.h"
#include "game/ui/widgets/UI_ContentSizeFitterUpdate.h"
#include "game/ui/widgets/WidgetTestFixture.h"

namespace {

using gametest::kFrame;

class LayoutAndFlyWidgetsTest : public gametest::WidgetTest {
 protected:
  // Two layout groups and three fitters, all switched off, under one updater.
  game::UILayoutUpdate* MakeUpdater() {
    engine::GameObject* go = world->CreateGameObject("Screen");
    auto* updater = go->AddComponent<game::UILayoutUpdate>();
    // Two groups against three fitters: the uneven lists make the updater handle an index that
    // exists in one list and not in the other.
    for (int i = 0; i < 2; ++i) {
      auto* group =
          world->CreateGameObject("Row", go->transform())->AddComponent<engine::HorizontalLayoutGroup>();
      group->SetEnabled(false);
      updater->listLayoutGroup.push_back(group);
    }
    for (int i = 0; i < 3; ++i) {
      auto* fitter =
          world->CreateGameObject("Label", go->transform())->AddComponent<engine::ContentSizeFitter>();
      fitter->SetEnabled(false);
      updater->listContentSizeFitter.push_back(fitter);
    }
    return updater;
  }
  // Adds up both lists, so it ranges from 0 to 5 here. It tells how many are on, not which; the
  // order has to be read from the steps between counts.
  static int EnabledCount(const game::UILayoutUpdate* updater) {
    int n = 0;
    for (const auto& g : updater->listLayoutGroup) n += g->enabled() ? 1 : 0;
    for (const auto& f : updater->listContentSizeFitter) n += f->enabled() ? 1 : 0;
    return n;
  }
};

TEST_F(LayoutAndFlyWidgetsTest, LayoutRefreshSwitchesEachPairOnThenAllOffInReverse) {
  game::UILayoutUpdate* updater = MakeUpdater();
  updater->RefreshLayout(0.0f);
  // Enable pass, one index per frame: index 0 at once (the first segment runs in the call).
  EXPECT_FALSE(updater->isRefreshDone);
  // The first sample is taken before any step; the eight steps below bring the list to nine
  // entries.
  std::vector<int> enabledPerFrame{EnabledCount(updater)};
  for (int frame = 0; frame < 8; ++frame) {
    world->Step(kFrame);
    enabledPerFrame.push_back(EnabledCount(updater));
  }
  // Pairs 0 and 1 have a group and a fitter, index 2 only a fitter: on 2, 4, 5, then off 4, 2, 0.
  EXPECT_EQ(enabledPerFrame, (std::vector<int>{2, 4, 5, 4, 2, 0, 0, 0, 0}));
  EXPECT_TRUE(updater->isRefreshDone);
  EXPECT_FALSE(updater->listLayoutGroup[0]->enabled());
  EXPECT_FALSE(updater->listContentSizeFitter[2]->enabled());
}

TEST_F(LayoutAndFlyWidgetsTest, LayoutRefreshWaitsItsDelayAndIgnoresAnInactiveObject) {
  game::UILayoutUpdate* updater = MakeUpdater();
  updater->RefreshLayout(0.5f);
  // 0.5 s is 30 frames. After 29 nothing is on; the thirtieth switches on the pair at index 0,
  // which makes 2.
  StepFrames(29);
  EXPECT_EQ(EnabledCount(updater), 0);
  StepFrames(1);
  EXPECT_EQ(EnabledCount(updater), 2);

  // A second updater with its own components, so the refresh still running on the first cannot
  // change this count.
  game::UILayoutUpdate* hidden = MakeUpdater();
  hidden->gameObject()->SetActive(false);
  // A request made while the object is inactive is dropped, not put off: activating it afterwards
  // starts nothing, and the done flag stays false.
  hidden->RefreshLayout(0.0f);
  hidden->gameObject()->SetActive(true);
  StepFrames(3);
  EXPECT_EQ(EnabledCount(hidden), 0);
  EXPECT_FALSE(hidden->isRefreshDone);
}

TEST_F(LayoutAndFlyWidgetsTest, FitterRefreshIsOnForOneFrame) {
  engine::GameObject* go = world->CreateGameObject("Dialog");
  auto* updater = go->AddComponent<game::UI_ContentSizeFitterUpdate>();
  for (int i = 0; i < 2; ++i) {
    auto* fitter =
        world->CreateGameObject("Text", go->transform())->AddComponent<engine::ContentSizeFitter>();
    fitter->SetEnabled(false);
    updater->listContentSizeFitter.push_back(fitter);
  }
  // Both fitters come on within the call, unlike UILayoutUpdate, which takes one index per frame.
  updater->RefreshFitter();
  EXPECT_TRUE(updater->listContentSizeFitter[0]->enabled());
  EXPECT_TRUE(updater->listContentSizeFitter[1]->enabled());
  world->Step(kFrame);
  EXPECT_FALSE(updater->listContentSizeFitter[0]->enabled());
  EXPECT_FALSE(updater->listContentSizeFitter[1]->enabled());
}

TEST_F(LayoutAndFlyWidgetsTest, FlyingCurrencyArrivesInFourStepsAndReportsAfterThreeTenths) {
  engine::GameObject* go = world->CreateGameObject("Coin");
  auto* element = go->AddComponent<game::CurrencyElement>();
  auto* coin = world->CreateGameObject("CoinEffect", go->transform())->AddComponent<engine::ParticleEffect>();
  auto* diamond =
      world->CreateGameObject("DiamondEffect", go->transform())->AddComponent<engine::ParticleEffect>();
  // Both effects are assigned before Init and before a type is chosen, since choosing one switches
  // the other's object off.
  element->systemCoin = coin;
  element->systemDiamond = diamond;
  element->Init();
  // Diamond is chosen first so that the change to coin has to switch the coin effect back on.
  element->SetTypeCurrency(game::GlobalCurrency::CurrencyType::DIAMOND);
  EXPECT_EQ(element->system.Get(), diamond);
  EXPECT_FALSE(coin->gameObject()->activeSelf());
  element->SetTypeCurrency(game::GlobalCurrency::CurrencyType::COIN);
  EXPECT_EQ(element->system.Get(), coin);
  EXPECT_TRUE(coin->gameObject()->activeSelf());
  EXPECT_FALSE(diamond->gameObject()->activeSelf());

  // The depth of 5 makes it visible that the flight, whose target has just x and y, moves to depth
  // 0 with its first step.
  go->transform()->SetPosition({2.0f, 3.0f, 5.0f});
  // An offset for the start of the flight to clear; without it the reset could not be told from
  // doing nothing.
  coin->transform()->SetLocalPosition({0.4f, 0.4f, 0.0f});
  int reports = 0;
  element->MoveToTarget([&] { ++reports; }, {3.0f, 3.0f});
  // First frame: the effect back on the element, nothing moves yet.
  EXPECT_EQ(coin->transform()->position(), glm::vec3(2.0f, 3.0f, 5.0f));
  world->Step(kFrame);  // the particles start and the first step is taken
  EXPECT_TRUE(coin->isPlaying());
  // A quarter of the way from 2 to 3 is 2.25; the next three steps give 2.5, 2.75 and 3.
  EXPECT_NEAR(coin->transform()->position().x, 2.25f, 1e-5f);
  EXPECT_EQ(coin->transform()->position().z, 0.0f);
  StepFrames(3);
  EXPECT_NEAR(coin->transform()->position().x, 3.0f, 1e-5f) << "four steps of 0.25";
  EXPECT_EQ(reports, 0);
  // 0.3 s is 18 frames. After 17 the report is still due; the two steps that follow reach the
  // eighteenth and leave one spare for rounding.
  StepFrames(17);
  EXPECT_EQ(reports, 0);
  StepFrames(2);
  EXPECT_EQ(reports, 1) << "0.3 s after arriving";
  // Half a second more shows that the report is not repeated.
  StepFrames(30);
  EXPECT_EQ(reports, 1);
  EXPECT_FALSE(element->IsFlying());
}

TEST_F(LayoutAndFlyWidgetsTest, GlobalCurrencyReusesItsElementsOnceTheyReport) {
  // In this notation a list whose items are all pairs starting with a string becomes a JSON
  // object, other lists become arrays, so the nesting of the braces matters. Each "ref" names the
  // "id" of a child, which is how the element gets its two effects.
  const nlohmann::json coin = {
      {"name", "CoinFly"},
      {"components",
       {{{"type", "RectTransform"}},
        {{"type", "CurrencyElement"},
         {"fields", {{"systemCoin", {{"ref", "coin"}}}, {"systemDiamond", {{"ref", "diamond"}}}}}}}},
      {"children",
       {{{"name", "Coin"}, {"id", "coin"}, {"components", {{{"type", "ParticleEffect"}}}}},
        {{"name", "Diamond"}, {"id", "diamond"}, {"components", {{{"type", "ParticleEffect"}}}}}}}};
  std::string error;
  std::shared_ptr<engine::Prefab> prefab = engine::Prefab::Build(coin, "test/CoinFly", error);
  // Stops here with the builder's own message, since everything below needs the prefab.
  ASSERT_TRUE(prefab) << error;

  engine::GameObject* canvas = world->CreateGameObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto* global = world->CreateGameObject("GlobalCurrency")->AddComponent<game::GlobalCurrency>();
  // The rectangle is looked up after Canvas has been added; no line here adds one by itself.
  global->parentRect = canvas->GetComponent<engine::RectTransform>();
  global->coinCurrencyPrefab = engine::AssetRef<engine::Prefab>("test/CoinFly", prefab);

  // Screen (overlay) points: the element lands under the parent and flies 0.5 units.
  global->ShowCurrency(game::GlobalCurrency::CurrencyType::DIAMOND, {540.0f, 960.0f, 0.0f},
                       {540.5f, 960.0f, 0.0f}, nullptr);
  ASSERT_EQ(canvas->transform()->children().size(), 1u);
  engine::GameObject* first = canvas->transform()->children()[0]->gameObject();
  auto* element = first->GetComponent<game::CurrencyElement>();
  EXPECT_TRUE(element->rectTransf) << "Init took its rectangle";
  EXPECT_EQ(element->system.Get(), element->systemDiamond.Get());
  // An element in flight is not in the pool, so the count is 0 until it reports.
  EXPECT_EQ(global->pooledCount(), 0u);
  // The flight takes 4 frames and the wait about 18, so 40 frames cover both with room to spare.
  StepFrames(40);
  EXPECT_FALSE(first->activeSelf()) << "back in the pool after reporting";
  EXPECT_EQ(global->pooledCount(), 1u);

  // Start and target are the same point and the callback is empty, so this also covers a flight of
  // no length. The other currency shows that a reused element changes its effect.
  global->ShowCurrency(game::GlobalCurrency::CurrencyType::COIN, {100.0f, 100.0f, 0.0f},
                       {100.0f, 100.0f, 0.0f}, nullptr);
  EXPECT_EQ(canvas->transform()->children().size(), 1u) << "the pooled element is reused";
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(element->system.Get(), element->systemCoin.Get());
  EXPECT_EQ(global->pooledCount(), 0u);
}

}  // namespace
