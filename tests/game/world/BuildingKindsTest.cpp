/*
 * Tests what each kind of building adds to the common fill-and-build behaviour: the board it
 * opens, the bonus or survivors it gives, and what it reports to challenges, the tutorial and
 * analytics. The fixture turns these effects into text lines in one timeline, in the order they
 * happen, so a test can compare a whole sequence at once. Tests drive a building by Enter, by
 * stepping time, by profile level events or by direct calls, and clear the timeline where earlier
 * steps should not count.
 */
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/characters/CameraZoomOver.h"
#include "game/characters/HealingMachine.h"
#include "game/characters/Health.h"
#include "game/characters/Survivor.h"
#include "game/features/challenges/ChallengeProgress.h"
#include "game/features/tutorial/TutorialRequests.h"
#include "game/services/AnalyticsManager.h"
#include "game/world/BuildingBoards.h"
#include "game/world/BuildingFixture.h"
#include "game/world/ExchangeBuilding.h"
#include "game/world/GameManager.h"
#include "game/world/MainBuilding.h"
#include "game/world/ShelterBuilding.h"
#include "game/world/StatueBuilding.h"
#include "game/world/UpgradeShopBuilding.h"
#include "sdk/Analytics.h"

namespace game {
namespace {

// The analytics service, remembering each event's name and its text parameters.
class RecordingAnalytics : public sdk::Analytics {
 public:
  // Answers at once, inside the call, so no test has to wait for analytics to become ready.
  void CheckAndFixDependencies(std::function<void(sdk::DependencyStatus)> done) override {
    done(sdk::DependencyStatus::Available);
  }
  // Keeps the event as one line, the name followed by name=value for each text parameter.
  // Parameters of other types are left out, so the expected lines never mention them.
  void LogEvent(const std::string& name, const std::vector<sdk::AnalyticsParameter>& parameters) override {
    std::string line = name;
    for (const sdk::AnalyticsParameter& p : parameters)
      if (const auto* text = std::get_if<std::string>(&p.value)) line += " " + p.name + "=" + *text;
    events.push_back(line);
  }
  void SetUserProperty(const std::string&, const std::string&) override {}
  std::vector<std::string> events;
};

// The building fixture with a gameplay driver (survivor and block pools, the player), ready
// analytics, and one timeline of what the kinds told the rest of the game.
class KindsTest : public gametest::BuildingFixture {
 public:
  KindsTest() {
    survivorPool = MakeSurvivorPool();
    engine::GameObject* managers = world.CreateGameObject("Managers");
    managers->SetActive(false);  // only the registered instances are used
    driver = managers->AddComponent<GameManager>();
    // The list is indexed by PoolEnumIndex, so it is sized first; the slots not filled here stay
    // empty.
    driver->allPools.resize(kPoolCount);
    driver->allPools[static_cast<std::size_t>(PoolEnumIndex::CURRENCY_BACKPACK)] = blockPool;
    driver->allPools[static_cast<std::size_t>(PoolEnumIndex::SURVIVOR)] = survivorPool;
    GameManager::Register(driver);
    auto* analyticsManager = managers->AddComponent<AnalyticsManager>();
    analyticsManager->isAnalyticsReady = true;
    AnalyticsManager::Register(analyticsManager);
    // The base constructor has already made services current by address, so setting the field now
    // is enough.
    services.analytics = &analytics;

    // The handlers write to timeline through this, so they must not outlive the fixture.
    subs.push_back(driver->DelegateActiveInput.Subscribe(
        [this](bool on) { timeline.push_back(on ? "input on" : "input off"); }));
    subs.push_back(ChallengeProgress::OnAddAmount.Subscribe([this](ChallengeType type, int amount) {
      timeline.push_back("challenge " + std::to_string(static_cast<int>(type)) + "=" +
                         std::to_string(amount));
    }));
    subs.push_back(TutorialRequests::OnRequest.Subscribe([this](TutPositionShow at, int value) {
      timeline.push_back("tutorial " + std::to_string(static_cast<int>(at)) + "=" + std::to_string(value));
    }));
    // This event comes for other profile fields too; recording the challenge id alone keeps the
    // expected timelines short.
    subs.push_back(manager->eventManager.OnUserDataAssetChange.Subscribe([this](USER_DATA_BASIC field) {
      if (field == USER_DATA_BASIC::CURRENT_CHALLENGE_ID)
        timeline.push_back("challenge id " + std::to_string(profile->GetBaseItem(field)));
    }));
    // Stands in for the real boards: it writes down the request and returns true to say it was
    // handled. The shelter id and the two currencies are added just for the boards that use them.
    BuildingBoards::SetRouter([this](const BuildingBoardRequest& r) {
      std::string line = std::string("board ") + NameOf(r.board);
      if (r.board == BuildingBoard::SHELTER_UPGRADE) line += " " + std::to_string(r.shelterId);
      if (r.board == BuildingBoard::TRADER)
        line += " " + std::to_string(static_cast<int>(r.from)) + ">" + std::to_string(static_cast<int>(r.to));
      timeline.push_back(line);
      return true;
    });
  }
  // The router is global and captures this, so it has to be removed before the fixture goes.
  ~KindsTest() override {
    BuildingBoards::SetRouter({});
    GameManager::Register(nullptr);
    AnalyticsManager::Register(nullptr);
  }

  // The template is made inactive, so it does not act as a survivor itself while the pool copies
  // it. Its tag is the player's, so a building has to tell the two apart by something else.
  MiniPool* MakeSurvivorPool() {
    engine::GameObject* templ = world.CreateGameObject("SurvivorTemplate");
    templ->SetTag("Player");
    templ->AddComponent<Health>();
    templ->AddComponent<Survivor>();
    templ->SetActive(false);
    auto* pool = world.CreateGameObject("Survivors")->AddComponent<MiniPool>();
    pool->originTemplate = templ->transform();
    pool->container = pool->transform();
    return pool;
  }

  // The player of MakePlayer, with health, known to the driver.
  CharacterCollectPack* MakeDrivenPlayer(const glm::vec3& at, int bricks) {
    CharacterCollectPack* pack = MakePlayer(at, bricks);
    // MakePlayer adds no Health, so it is added here; make the player before the home base, so
    // that the base finds someone to give its bonus to.
    pack->gameObject()->AddComponent<Health>();  // 100 points before any bonus
    driver->character = pack->gameObject()->GetComponent<Player>();
    return pack;
  }

  template <class T>
  T* MakeBuilt(int buildingId) {
    // The level is raised in the profile before the building exists, so the building starts up as
    // already built at level 1, with no pour and no build animation.
    profile->LevelUpCurrentRegionBuilding(buildingId);
    return MakeBuildingOf<T>(buildingId);
  }

  // Leaves out list entries whose survivor is gone, so the size of the result is the number alive.
  std::vector<Survivor*> Living(const ShelterBuilding* shelter) const {
    std::vector<Survivor*> out;
    for (const auto& s : shelter->listLivingSurvivor)
      if (s.Get()) out.push_back(s.Get());
    return out;
  }
  // The damage is far above any health used here. The second call raises the event that ends the
  // dying, so the death is complete when Kill returns and no animation has to run.
  static void Kill(Survivor* survivor) {
    survivor->GetHealth()->Damage(100000, nullptr);
    survivor->EventTrigger(BaseCharacter::kEventDieDone);
  }

  GameManager* driver = nullptr;
  MiniPool* survivorPool = nullptr;
  RecordingAnalytics analytics;
  std::vector<std::string> timeline;
  // Declared after timeline and therefore destroyed before it, while the handlers' target still
  // exists.
  std::vector<engine::EventSubscription> subs;
};

TEST_F(KindsTest, TheHomeBaseBuildsInOrderHealsWithItsBonusStartsTheChainAndGivesInputBack) {
  // The base costs 10 bricks: the 4 carried are taken first and the other 6 come from the wallet,
  // so two items fly to the building.
  SetWallet(CURRENCY_TYPE::BRICK, 20);
  CharacterCollectPack* pack = MakeDrivenPlayer(glm::vec3(1, 0, 0), 4);
  Health* health = pack->GetComponent<Health>();
  MainBuilding* home = MakeBuildingOf<MainBuilding>(1);
  EXPECT_EQ(home->bonusHp, 0);
  EXPECT_EQ(health->MaxHealth(), 100);
  // Below the maximum, so that the heal can be told from the mere rise of the maximum.
  health->currentHealth = 50;

  Enter(home, pack->gameObject());
  EXPECT_EQ(timeline, std::vector<std::string>{"input off"})
      << "everything is taken: input off for the build";
  StepSeconds(1.6f);  // both items in, the check half a second later
  EXPECT_EQ(home->level, 1);
  EXPECT_EQ(health->MaxHealth(), 200) << "level 1's bonus of 1 adds 100 points";
  EXPECT_EQ(health->CurrentHealth(), 200) << "and heals to full";
  EXPECT_EQ(timeline.size(), 1u) << "nothing else before the build animation ends";
  // Lets the build animation end; the reports and the return of input wait for that.
  StepSeconds(1.1f);

  const std::vector<std::string> expected = {
      "input off",
      "board MAIN_UPGRADE",  // the player is inside when it is done
      "challenge id 1",     "input on",
      "challenge 0=1",  // BUILD_HOME_LEVEL, the chain has just started
      "tutorial 0=1",   // HOME_LEVEL_UP with level 1
  };
  EXPECT_EQ(timeline, expected);
  EXPECT_EQ(profile->GetRegionLevel(), 0);
  EXPECT_EQ(analytics.events, std::vector<std::string>{"level_0_win"})
      << "no interstitial at the first level";
  ASSERT_FALSE(attribution.events.empty());
  EXPECT_EQ(attribution.events.back().name, "homebase_engage");
  EXPECT_TRUE(attribution.events.back().values.empty());

  // A later level arrives through the level event: bonus, heal and the reports again.
  timeline.clear();
  health->currentHealth = 10;
  // Level 2 makes the maximum 100 + 200 = 300, and the health of 10 is filled up to it. There is
  // no input line this time, as nothing was poured.
  profile->LevelUpCurrentRegionBuilding(1);
  EXPECT_EQ(health->CurrentHealth(), 300);
  EXPECT_EQ(timeline, (std::vector<std::string>{"challenge 0=2", "tutorial 0=2"}));
}

TEST_F(KindsTest, InputTakenForTheBuildComesBackWhenTheCheckFails) {
  SetWallet(CURRENCY_TYPE::BRICK, 20);
  // 20 units away: both items are still flying when the second one is lost.
  CharacterCollectPack* pack = MakeDrivenPlayer(glm::vec3(20, 0, 0), 4);
  MainBuilding* home = MakeBuildingOf<MainBuilding>(1);
  Enter(home, pack->gameObject());
  StepSeconds(0.6f);
  ASSERT_EQ(home->ItemsInFlight(), 2);
  // The wallet's item is known by its quantity of 6. Destroying it in flight leaves the carried 4
  // as all that arrives.
  for (const auto& clone : blockPool->cloneList)
    if (clone.Get() && clone->gameObject()->activeSelf() &&
        clone->GetComponent<ItemBackpack>()->Quantity == 6)
      world.Destroy(clone->gameObject());
  StepSeconds(3.0f);
  // 4 of 10 is short, so the check fails and the level stays 0. The amount that did arrive stays
  // booked, and input must be given back, or the player could not move again.
  EXPECT_EQ(home->level, 0);
  EXPECT_EQ(Poured(1, CURRENCY_TYPE::BRICK), 4);
  EXPECT_EQ(home->PendingAmount(CURRENCY_TYPE::BRICK), 0) << "the lost item is pending no more";
  EXPECT_EQ(timeline, (std::vector<std::string>{"input off", "input on"}));
  EXPECT_FALSE(home->IsFilling());
}

TEST_F(KindsTest, ThePourBooksOnlyWhatWasNeededAndTheRestOfTheBlockStaysCarried) {
  SetWallet(CURRENCY_TYPE::BRICK, 20);
  // With 7 of the 10 already stored, the block of 5 covers the missing 3 and leaves 2. The carried
  // bricks suffice, so the wallet must stay at 20.
  profile->AddCurrentStoreResourceAmount(1, CURRENCY_TYPE::BRICK, 7);  // 3 still needed
  CharacterCollectPack* pack = MakeDrivenPlayer(glm::vec3(1, 0, 0), 5);
  MainBuilding* home = MakeBuildingOf<MainBuilding>(1);
  Enter(home, pack->gameObject());
  StepSeconds(3.0f);
  EXPECT_EQ(Poured(1, CURRENCY_TYPE::BRICK), 10) << "3 booked, not the block's 5";
  EXPECT_EQ(home->level, 1);
  EXPECT_EQ(pack->CarriedAmount(CURRENCY_TYPE::BRICK), 2);
  ASSERT_EQ(pack->AllBlocks().size(), 1u);
  EXPECT_EQ(pack->AllBlocks()[0]->Quantity, 2) << "the rest is a real block on the back";
  EXPECT_EQ(profile->GetCurrency(CURRENCY_TYPE::BRICK), 20) << "the wallet is untouched";
}

TEST_F(KindsTest, TheCameraShowsTheHomeBaseOnceAndTheHintEndsWhenItIsBuilt) {
  engine::GameObject* rig = world.CreateGameObject("Rig");
  auto* zoom = rig->AddComponent<CameraZoomOver>();
  // The player stands 30 units off and Enter is not called, so the pick-ups alone drive the hint.
  MakeDrivenPlayer(glm::vec3(30, 0, 0), 0);
  MainBuilding* home = MakeBuildingOf<MainBuilding>(1);
  ASSERT_TRUE(home->IsWatchingCollect());

  PlaceDrop(glm::vec3(30, 0, 0), static_cast<int>(CURRENCY_TYPE::BRICK), 6);
  StepSeconds(0.5f);
  EXPECT_FALSE(zoom->isZooming()) << "6 of 10 is not enough";
  // 6 + 4 = 10 meets the cost, and that is the moment the camera moves.
  PlaceDrop(glm::vec3(30, 0, 0), static_cast<int>(CURRENCY_TYPE::BRICK), 4);
  StepSeconds(0.5f);
  EXPECT_TRUE(zoom->isZooming());
  EXPECT_FALSE(home->IsWatchingCollect()) << "shown once";

  // Built from the wallet without ever carrying enough: the hint is dropped all the same.
  StepSeconds(2.5f);
  MakeDrivenPlayer(glm::vec3(-30, 0, 0), 0);
  // A second building with the same id has its own watch, so the first one's hint does not count
  // for it.
  MainBuilding* second = MakeBuildingOf<MainBuilding>(1);
  ASSERT_TRUE(second->IsWatchingCollect());
  second->CheckStateUnlock(true);
  EXPECT_FALSE(second->IsWatchingCollect());

  // No cost (its top level): a pick-up is ignored rather than read through a missing cost.
  second->costToUpgrade.reset();
  second->level = 0;
  second->OnPlayerCollectItem(CURRENCY_TYPE::BRICK, 100);
}

TEST_F(KindsTest, AShelterSpawnsOneASecondTopsUpOnLevelUpAndReplacesDeathsWithOneTask) {
  ShelterBuilding* shelter = MakeBuilt<ShelterBuilding>(6);  // amountSurvivor 0, 2, 3
  // MakeBuilt has already started the shelter, but the first spawn is 0.1 s away and no frame has
  // run, so the fields set here are still in time.
  engine::GameObject* spawn = world.CreateGameObject("SpawnPos");
  spawn->transform()->SetPosition(glm::vec3(2, 0, 3));
  shelter->spawnPos = spawn->transform();
  shelter->typeCurrencyMiner = CURRENCY_TYPE::SILVER;
  shelter->_islandManager = island;
  ASSERT_EQ(shelter->amountSurvivor, 2);
  EXPECT_EQ(shelter->bonusLoot, 1);

  // Counts at these times after the shelter was shown (times are frame-exact at 60 fps).
  const auto countAt = [&](float seconds) {
    StepSeconds(seconds);
    return static_cast<int>(Living(shelter).size());
  };
  EXPECT_EQ(countAt(0.05f), 0);
  EXPECT_EQ(countAt(0.1f), 1) << "0.1 s after it was shown";
  EXPECT_EQ(countAt(0.9f), 1);
  EXPECT_EQ(countAt(0.2f), 2) << "a second later";
  EXPECT_EQ(countAt(2.0f), 2);
  EXPECT_FALSE(shelter->isRunningSpawn);
  Survivor* first = Living(shelter)[0];
  EXPECT_EQ(first->transform()->parent(), shelter->transform());
  EXPECT_EQ(first->transform()->position(), glm::vec3(2, 0, 3));
  EXPECT_EQ(first->baseTransform.Get(), spawn->transform());
  EXPECT_EQ(first->IslandManager(), static_cast<ZombieIsland*>(island)) << "it hunts on the shelter's island";

  // Level 2 allows 3 survivors and 2 are alive, so a single new one is due.
  profile->LevelUpCurrentRegionBuilding(6);  // level 2 through the level event
  EXPECT_EQ(countAt(0.05f), 2);
  EXPECT_EQ(countAt(0.1f), 3) << "the third 0.1 s after the level-up";

  // One death once the task has ended: replaced 5 seconds later.
  StepSeconds(1.5f);
  EXPECT_FALSE(shelter->isRunningSpawn);
  Kill(Living(shelter)[0]);
  EXPECT_EQ(Living(shelter).size(), 2u);
  // Checks at 4.9 and 5.1 s stand on either side of the 5 second delay.
  EXPECT_EQ(countAt(4.9f), 2);
  EXPECT_EQ(countAt(0.2f), 3);

  // Two deaths within a second: one task, the first replacement after 5 s, the second 1 s later.
  StepSeconds(1.0f);
  // Counted from the first death, the checks fall at 4.9, 5.1, 5.9 and 6.1 s, with the second
  // death at 0.5. A task of its own for that death would bring its replacement at 5.5 s, and the
  // count at 5.9 would already be 3.
  Kill(Living(shelter)[0]);
  StepSeconds(0.5f);
  Kill(Living(shelter)[0]);
  EXPECT_EQ(countAt(4.4f), 1) << "4.9 s after the first death";
  EXPECT_EQ(countAt(0.2f), 2);
  EXPECT_EQ(countAt(0.8f), 2);
  EXPECT_EQ(countAt(0.2f), 3) << "6 s after the first death";

  // Every survivor, however often it came back from the pool, has one death listener.
  for (const auto& clone : survivorPool->cloneList)
    EXPECT_EQ(clone->GetComponent<Survivor>()->OnDieAction.Count(), 1u);
  // There were 3 first spawns and 3 replacements, 6 in all, so fewer than 6 clones means that at
  // least one was used again.
  EXPECT_LT(survivorPool->cloneList.size(), 6u) << "dead survivors are reused";
}

TEST_F(KindsTest, EnteringABuiltShelterBanksTheBackpackAndOpensItsBoardASurvivorIsHealed) {
  ShelterBuilding* shelter = MakeBuilt<ShelterBuilding>(6);
  shelter->_healingMachine = shelter->gameObject()->AddComponent<HealingMachine>();
  // Starts the wallet at 0, so the 12 found there later can come from the backpack alone.
  SetWallet(CURRENCY_TYPE::BRICK, 0);
  CharacterCollectPack* pack = MakeDrivenPlayer(glm::vec3(1, 0, 0), 12);
  Enter(shelter, pack->gameObject());
  EXPECT_EQ(profile->GetCurrency(CURRENCY_TYPE::BRICK), 12);
  EXPECT_EQ(pack->CarriedAmount(CURRENCY_TYPE::BRICK), 0);
  EXPECT_EQ(timeline, std::vector<std::string>{"board SHELTER_UPGRADE 6"});

  StepSeconds(0.2f);
  ASSERT_FALSE(Living(shelter).empty());
  Survivor* survivor = Living(shelter)[0];
  survivor->GetHealth()->currentHealth = 10;
  timeline.clear();
  // The survivor template has no collider, so this passes null, which the shelter must ignore. The
  // next line therefore reports the survivor by its object.
  shelter->OnTriggerEnterArea(survivor->GetComponent<engine::Collider>());  // no collider: ignored
  shelter->OnCharacterEnterBuilding(survivor->gameObject());
  EXPECT_TRUE(shelter->_healingMachine->IsHealing(survivor->GetHealth()));
  EXPECT_TRUE(timeline.empty()) << "no board for a survivor";

  // Leaving must clear the current character, or the shelter would go on treating the player as
  // inside.
  Exit(shelter, pack->gameObject());
  EXPECT_EQ(shelter->currentCharacter.Get(), nullptr);
}

// What each kind does when the player walks in built, and when it is built.
TEST_F(KindsTest, EachKindOpensItsBoardAndReportsItsFirstBuild) {
  // One row per kind. make is a function, so each building is created in its own turn and not
  // while the table is filled; the two lists are the full timeline on entering and the full
  // analytics on unlock.
  struct Case {
    const char* name;
    std::function<BaseBuilding*()> make;
    std::vector<std::string> onEnter;
    std::vector<std::string> analyticsOnUnlock;
  };
  const auto trader = [this](int buildingId) {
    auto* t = MakeBuilt<ExchangeBuilding>(buildingId);
    t->typeFrom = CURRENCY_TYPE::BRICK;
    t->typeTo = CURRENCY_TYPE::COIN;
    return t;
  };
  const auto shelter = [this](int buildingId, bool ads) {
    auto* s = MakeBuilt<ShelterBuilding>(buildingId);
    s->isShowAdsWhenUnlock = ads;
    return s;
  };
  // What is reported depends on the building id: trader 2 has an event and trader 4 has none.
  // Shelter names count from id 6, so 6 is shelter0 and 8 is shelter2, while 9 has no event. The
  // ad line appears just where the flag is set.
  const std::vector<Case> cases = {
      {"brick trader", [&] { return trader(2); }, {"board TRADER 1>0"}, {"upgrade_brickexchange_lv1"}},
      {"other trader", [&] { return trader(4); }, {"board TRADER 1>0"}, {}},
      {"upgrade shop",
       [this] { return MakeBuilt<UpgradeShopBuilding>(3); },
       {"board UPGRADE_SHOP"},
       {"build_upgradeshop"}},
      {"shelter 6",
       [&] { return shelter(6, true); },
       {"board SHELTER_UPGRADE 6"},
       {"show_interstitial_ads has_ads=False internet_available=False placement=ShelterUnlock",
        "upgrade_shelter0_lv1"}},
      {"shelter 8 without ads",
       [&] { return shelter(8, false); },
       {"board SHELTER_UPGRADE 8"},
       {"upgrade_shelter2_lv1"}},
      {"shelter 9", [&] { return shelter(9, false); }, {"board SHELTER_UPGRADE 9"}, {}},
      {"statue", [this] { return MakeBuilt<StatueBuilding>(13); }, {}, {}},
  };
  // Carries nothing, so entering a building has nothing to bank and the wallet stays out of the
  // picture.
  CharacterCollectPack* pack = MakeDrivenPlayer(glm::vec3(1, 0, 0), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture logs;
    BaseBuilding* building = c.make();
    ASSERT_EQ(building->level, 1);
    // Making the building may already have left lines behind; what follows must come from entering
    // it.
    timeline.clear();
    analytics.events.clear();
    Enter(building, pack->gameObject());
    EXPECT_EQ(timeline, c.onEnter);
    // The player leaves before the unlock, so the unlock runs with nobody inside.
    Exit(building, pack->gameObject());
    // Called directly on a building that is already at level 1, so the first-build reports come
    // without a pour or an animation.
    building->OnUnlockDone();
    EXPECT_EQ(analytics.events, c.analyticsOnUnlock);
    // Hidden when its turn is over, so a shelter does not go on spawning during the later cases.
    building->gameObject()->SetActive(false);
  }
}

TEST_F(KindsTest, TheUpgradeShopGivesTheFirstLootAndSpeedLevelsTheStatueTurnsGolden) {
  auto* shop = MakeBuilt<UpgradeShopBuilding>(3);
  EXPECT_EQ(profile->GetRegionLevelLoot(), 0);
  EXPECT_EQ(profile->GetRegionLevelSpeed(), 0);
  // Being at level 1 in the profile gave neither loot nor speed; the unlock step is what raises
  // both from 0 to 1.
  shop->OnUnlockDone();
  EXPECT_EQ(profile->GetRegionLevelLoot(), 1);
  EXPECT_EQ(profile->GetRegionLevelSpeed(), 1);

  // The statue reports to a running challenge whether built or not; the challenge reads its level.
  auto* statue = MakeBuildingOf<StatueBuilding>(13);
  // The shared fixture makes no renderer, so one is added to the mesh and handed to the statue
  // before its colour is checked.
  auto* renderer = statue->_meshFilter->gameObject()->AddComponent<engine::MeshRenderer>();
  statue->_meshRenderer = renderer;
  statue->materialUnlocked.baseColor = engine::Color(1.0f, 0.8f, 0.1f, 1.0f);
  timeline.clear();
  statue->CheckStateUnlock(false);
  EXPECT_TRUE(timeline.empty()) << "no challenge running";
  // Raises the challenge id from 0 to 1, which counts as a running challenge. The change itself
  // adds a challenge id line, hence the second clear.
  profile->UpdateBaseItem(USER_DATA_BASIC::CURRENT_CHALLENGE_ID, 1);
  timeline.clear();
  statue->CheckStateUnlock(false);
  EXPECT_NE(renderer->material.baseColor, statue->materialUnlocked.baseColor);
  // The material changes when the statue is unlocked, but the report is the same 8=1 in both
  // states.
  statue->CheckStateUnlock(true);
  EXPECT_EQ(renderer->material.baseColor, statue->materialUnlocked.baseColor);
  EXPECT_EQ(timeline, (std::vector<std::string>{"challenge 8=1", "challenge 8=1"}));
}

TEST_F(KindsTest, ABoardWithoutARouteIsLoggedOnceAndNothingBreaks) {
  // Replaces the fixture's recorder with an empty router, so every request below has nowhere to
  // go.
  BuildingBoards::SetRouter({});
  engine::LogCapture logs;
  BuildingBoards::OpenTrader(CURRENCY_TYPE::BRICK, CURRENCY_TYPE::COIN);
  BuildingBoards::OpenTrader(CURRENCY_TYPE::SILVER, CURRENCY_TYPE::COIN);
  BuildingBoards::OpenMainUpgrade();
  // Closing without a route adds no warning. The two trader calls share one although their
  // currencies differ, so the total is 2 for four calls.
  BuildingBoards::CloseAll();
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 2) << "once for TRADER, once for MAIN_UPGRADE";
  EXPECT_TRUE(logs.Contains("TRADER"));
}

}  // namespace
}  // namespace game
