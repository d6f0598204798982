// Zombies, survivors, the spawners, the treasure and the heal station, on small hand-made islands.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/Assets.h"
#include "engine/data/Instantiate.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "game/characters/BigBossRegion.h"
#include "game/characters/BigBossSpawnManager.h"
#include "game/characters/CharacterCollectPack.h"
#include "game/characters/CharacterFixture.h"
#include "game/characters/HealingMachine.h"
#include "game/characters/ResourceSpawner.h"
#include "game/characters/Survivor.h"
#include "game/characters/Treasure.h"
#include "game/characters/ZombieResource.h"
#include "game/characters/ZombieResourceBigBoy.h"
#include "game/features/challenges/ChallengeProgress.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/UserProfileController.h"
#include "game/world/IslandManager.h"

namespace gametest {
namespace {

using game::CURRENCY_TYPE;
using game::ZombieResource;

// One island of boss data.
class OneIslandRegion : public engine::Behaviour, public game::BigBossRegion {
 public:
  ENGINE_COMPONENT(OneIslandRegion, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<OneIslandRegion>&) {}
  engine::Component* RegionComponent() override { return this; }
  int IslandCount() const override { return 1; }
  engine::AssetRef<engine::Prefab> GetBigBoyByIndexMap(int index) const override {
    // Fails the test if the spawner passes its raw level, such as 5, instead of an index held to
    // the single island.
    EXPECT_EQ(index, 0) << "the index is clamped to the islands";
    return engine::Assets::Load<engine::Prefab>("prefabs/ai/Boss.json");
  }
  glm::vec3 GetPositionSpawnBigBoy(int) const override { return glm::vec3(3, 0, 0); }
  game::UpgradeCostData GetBaseLootIsland(int) const override {
    game::UpgradeCostData loot;
    loot.AddCurrencyCost(CURRENCY_TYPE::SILVER, 4);
    return loot;
  }
};

// Adds what the island characters need beyond the plain world: saved data, a clock, a player
// profile and one island that lists its living zombies. Spawners are built from test prefabs and
// initialised on that island. Animation events are fired by hand in most tests, because the steps
// that follow a rise or a death wait for them.
class RegionCharactersTest : public CharacterFixture {
 public:
  // The clock is fixed and its zone has no offset, so results do not depend on the machine's time
  // or place.
  RegionCharactersTest()
      : clock(engine::DateTime(2026, 3, 15, 3, 0, 0, engine::DateTimeKind::Utc),
              engine::TimeZone::FixedOffset(0)) {
    engine::TypeRegistry::Register<OneIslandRegion>();
    engine::Assets::SetDataRoot(SALVAGE_TEST_DATA_DIR);
    engine::KeyValueStore::SetCurrent(&store);
    engine::Clock::SetCurrent(&clock);
    engine::GameObject* root = world.CreateGameObject("Root");
    // The root stays off for the whole test; the profile and the manager are set up and reached
    // through direct calls.
    root->SetActive(false);
    profile = root->AddComponent<game::UserProfileController>();
    profile->Init(game::ProfileTables{}, nullptr);
    auto* manager = root->AddComponent<game::DataManager>();
    // The manager gets its profile before it is registered, so whoever asks the registered manager
    // finds the profile there.
    manager->userProfile = profile;
    game::DataManager::Register(manager);
    island = world.CreateGameObject("Island")->AddComponent<game::IslandManager>();
  }
  // The store and the clock are members, so the global pointers to them are withdrawn in this
  // body, before they are destroyed. Clearing the assets keeps prefabs loaded here from reaching a
  // test that uses another data root.
  ~RegionCharactersTest() override {
    game::DataManager::Register(nullptr);
    engine::KeyValueStore::SetCurrent(nullptr);
    engine::Clock::SetCurrent(nullptr);
    engine::Assets::Clear();
  }

  game::ResourceSpawner* MakeSpawner(const glm::vec3& at, int currency = 1) {
    engine::GameObject* go = world.CreateGameObject("Spawner");
    go->transform()->SetPosition(at);
    auto* spawner = go->AddComponent<game::ResourceSpawner>();
    spawner->_zombieResource = engine::Assets::Load<engine::Prefab>("prefabs/ai/Zombie.json");
    spawner->idcurrency = currency;
    // This call already makes the zombie from the prefab, so position, prefab and currency have to
    // be set before it.
    spawner->Initialization(island);
    return spawner;
  }
  // Spawns and lets its rise end ("SpawnDone").
  ZombieResource* Spawn(game::ResourceSpawner* spawner) {
    // The wait is 0.1 s, and the 8 frames that follow last about 0.13 s, enough for the zombie to
    // appear.
    spawner->CheckForSpawnZombie(0.1f);
    Step(8);
    ZombieResource* z = spawner->_instaceZombieResource.Get();
    EXPECT_TRUE(z && z->gameObject()->activeSelf());
    // Stands in for the end of the rise animation.
    z->EventTrigger(ZombieResource::kEventSpawnDone);
    return z;
  }

  engine::KeyValueStore store;
  engine::TestClock clock;
  game::UserProfileController* profile = nullptr;
  // The zombies the island lists as living, in order.
  std::vector<ZombieResource*> Living() const {
    std::vector<ZombieResource*> out;
    for (const auto& z : island->allLivingZombieResource) out.push_back(z.Get());
    return out;
  }

  game::IslandManager* island = nullptr;
};

TEST_F(RegionCharactersTest, AZombieIsDrawnBiggerWithMoreHealth) {
  // The factor grows by 0.3 for each 100 points above 200: 500 gives 1 + 3 × 0.3 = 1.9.
  const std::vector<std::pair<int, float>> cases{{200, 1.0f}, {300, 1.3f}, {500, 1.9f}, {1200, 4.0f}};
  for (const auto& [health, factor] : cases) {
    ZombieResource* z = MakeSpawner(glm::vec3(0))->_instaceZombieResource.Get();
    ASSERT_NE(z, nullptr);
    z->Initialization();
    z->SetHealth(health);
    // The model has a scale of 2 to begin with, which the factor multiplies: 300 health gives 2 ×
    // 1.3 = 2.6.
    EXPECT_NEAR(z->modelTransf->localScale().x, 2.0f * factor, 1e-5f) << health;
    EXPECT_EQ(z->GetHealth()->CurrentHealth(), health);
  }
}

TEST_F(RegionCharactersTest, ASpawnerBringsItsZombieBackIntervalSecondsAfterItsDeathWithFullHealth) {
  game::ResourceSpawner* spawner = MakeSpawner(glm::vec3(2, 0, 1), 3);
  // Counted in hundreds, so the zombie comes out with 300 points.
  spawner->zombieHealth = 3;
  game::UpgradeCostData loot;
  loot.AddCurrencyCost(CURRENCY_TYPE::BRICK, 7);
  loot.AddCurrencyCost(CURRENCY_TYPE::GOLD, 2);
  // The loot holds 7 bricks and 2 gold; this spawner was made for gold and keeps only the 2.
  spawner->SetAmountResourceBaseQuantity(loot);
  EXPECT_EQ(spawner->baseQuantityItem, 2) << "only its own currency";

  ZombieResource* z = Spawn(spawner);
  EXPECT_EQ(z->CurrencyHold, CURRENCY_TYPE::GOLD);
  EXPECT_EQ(z->GetHealth()->MaxHealth(), 300);
  EXPECT_EQ(Living(), std::vector<ZombieResource*>{z});
  // A wait that is already over would bring a zombie at once, so this shows that the living one
  // blocks the request.
  spawner->CheckForSpawnZombie(-1.0f);
  EXPECT_FALSE(spawner->isAllowSpawn) << "nothing while the zombie is out";

  // Moved away from its spawner, so the later position check proves that the return puts it back.
  z->transform()->SetPosition(glm::vec3(5, 0, 5));
  z->GetHealth()->Damage(300, nullptr);
  EXPECT_TRUE(Living().empty()) << "leaves the island's list as it starts dying";
  // Death has two stages: the blow takes the zombie off the list, and this event switches it off
  // and starts the 5 s countdown.
  z->EventTrigger(game::BaseCharacter::kEventDieDone);
  EXPECT_FALSE(z->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(spawner->counter, 5.0f);

  // Stops about 0.1 s short of the interval; the 8 frames after it last 0.13 s and carry the count
  // past 5 s.
  Step(static_cast<int>(4.9 / kFrame));
  EXPECT_FALSE(z->gameObject()->activeSelf());
  Step(8);
  EXPECT_TRUE(z->gameObject()->activeSelf());
  EXPECT_EQ(z->transform()->position(), glm::vec3(2, 0, 1));
  EXPECT_EQ(z->GetHealth()->CurrentHealth(), 300);
  // The zombie has been out twice by now; a listener added at each spawn would make this 2 and
  // count a death twice.
  EXPECT_EQ(z->OnDieAction.Count(), 1u) << "the spawner listens once";
}

TEST_F(RegionCharactersTest, OnlyPlayerKillsMakeChallengeProgressAndThePlayerRaisesTheAlarm) {
  profile->dataPlayer.currentIdChallenge = 1;
  std::vector<game::ChallengeType> reports;
  auto sub = game::ChallengeProgress::OnAddAmount.Subscribe(
      [&](game::ChallengeType t, int) { reports.push_back(t); });
  game::Player* player = MakePlayer(glm::vec3(0));
  ZombieResource* hit = Spawn(MakeSpawner(glm::vec3(1, 0, 0)));
  // The player stands at the origin, so this zombie and the next are 8.5 and 8.6 away from it, on
  // either side of the edge of the alarm.
  ZombieResource* near = Spawn(MakeSpawner(glm::vec3(0, 0, 8.5f)));
  ZombieResource* far = Spawn(MakeSpawner(glm::vec3(0, 0, 8.6f)));
  ZombieResource* busy = Spawn(MakeSpawner(glm::vec3(0, 0, -2)));
  engine::GameObject* other = world.CreateGameObject("Other");
  // It stands only 2 away, well inside the alarm, so only the target it already has can keep it
  // from turning to the player.
  busy->SetTarget(other->transform());

  hit->GetHealth()->Damage(50, player->gameObject());
  EXPECT_EQ(hit->Target.Get(), player->transform());
  EXPECT_EQ(near->Target.Get(), player->transform());
  EXPECT_EQ(far->Target.Get(), nullptr);
  EXPECT_EQ(busy->Target.Get(), other->transform()) << "keeps its own target";

  // The killing blow names another object as its source, so the death must not count for the
  // challenge.
  near->GetHealth()->Damage(1000, other);  // a survivor's blow
  EXPECT_TRUE(reports.empty());
  hit->GetHealth()->Damage(1000, player->gameObject());
  EXPECT_EQ(reports, std::vector<game::ChallengeType>{game::ChallengeType::COUNTER_ZOMBIE_KILLED});
}

TEST_F(RegionCharactersTest, ASurvivorHuntsItsCurrencyAbove100PointsAndHeadsHomeAtOrBelow) {
  engine::GameObject* go = world.CreateGameObject("Survivor");
  auto* h = go->AddComponent<game::Health>();
  h->SetMaxHealth(300, true, false);
  auto* survivor = go->AddComponent<game::Survivor>();
  survivor->Initialization();
  survivor->SetIslandManager(island);
  engine::GameObject* home = world.CreateGameObject("Home");
  survivor->SetBaseTransform(home->transform());
  ZombieResource* brick = Spawn(MakeSpawner(glm::vec3(3, 0, 0), 1));
  (void)brick;

  struct Case {
    int health;
    bool wantsZombie;
  };
  for (const Case c : {Case{101, true}, Case{100, false}, Case{1, false}}) {
    // Written straight to the field, so the value is exact and no damage listener runs.
    h->currentHealth = c.health;
    // Forgets the choice of the case before, so each case decides afresh.
    survivor->ClearOldTarget();
    survivor->GetTarget();
    if (c.wantsZombie) {
      EXPECT_EQ(survivor->Target.Get(), brick->transform()) << c.health;
      // It stops 1 unit from a zombie, near enough to fight, but walks to within 0.01 of its home.
      EXPECT_FLOAT_EQ(survivor->minCloseToTarget, 1.0f);
    } else {
      EXPECT_EQ(survivor->Target.Get(), home->transform()) << c.health;
      EXPECT_FLOAT_EQ(survivor->minCloseToTarget, 0.01f);
    }
  }
  // A full pack sends it home at any health, to bank its load; with room again it hunts.
  auto* pack = go->AddComponent<game::CharacterCollectPack>();
  // Run again because the pack was added after the first call, and the survivor has to take notice
  // of it.
  survivor->Initialization();
  h->currentHealth = 300;
  pack->maxSlot = 4;
  // With 4 of 4 slots used it goes home even at 300 health; with 3 used there is room and it
  // hunts.
  for (const auto& [used, wantsZombie] : {std::pair{4, false}, std::pair{3, true}}) {
    pack->CounterMaxSlot = used;
    survivor->ClearOldTarget();
    survivor->GetTarget();
    EXPECT_EQ(survivor->Target.Get(), wantsZombie ? brick->transform() : home->transform()) << used;
  }

  // No zombie of its currency: it stays without target (and asks again later).
  pack->CounterMaxSlot = 0;
  survivor->ClearOldTarget();
  // Health and pack would both let it hunt here, so the empty target shows that home is no
  // substitute when there is nothing to hunt.
  survivor->SetIslandManager(nullptr);
  survivor->GetTarget();
  EXPECT_EQ(survivor->Target.Get(), nullptr);
}

TEST_F(RegionCharactersTest, APooledSurvivorReportsEachDeathOnceHoweverOftenItCameBack) {
  engine::GameObject* go = world.CreateGameObject("Survivor");
  go->AddComponent<game::Health>();
  auto* survivor = go->AddComponent<game::Survivor>();
  survivor->Initialization();
  int deaths = 0;
  for (int spawn = 0; spawn < 3; ++spawn) {
    go->SetActive(true);
    // Set anew at each spawn, as a pool would do. The new handler must replace the old one: if
    // they piled up, the three deaths would count 1 + 2 + 3 = 6.
    survivor->SetDeathHandler([&deaths](engine::GameObject*) { ++deaths; });
    // Brings the survivor back to life after the last round's death, so the next blow can kill it
    // again.
    survivor->OnRefresh();
    survivor->GetHealth()->Damage(1000, nullptr);
    survivor->EventTrigger(game::BaseCharacter::kEventDieDone);
  }
  EXPECT_EQ(deaths, 3);
  EXPECT_EQ(survivor->OnDieAction.Count(), 1u);
}

TEST_F(RegionCharactersTest, TheBossComesOnItsTickWarnsFourTicksBeforeAndLeavesATreasure) {
  auto* region = world.CreateGameObject("Region")->AddComponent<OneIslandRegion>();
  auto* spawner = world.CreateGameObject("Bosses")->AddComponent<game::BigBossSpawnManager>();
  spawner->SetRegion(region);
  spawner->amountCoinsPerMap = {50};
  int level = 0;
  // Read through a callback, so changing the local variable later is enough to raise the level.
  spawner->SetRegionLevelSource([&level] { return level; });
  int warnings = 0;
  auto sub = spawner->OnWarningBoss.Subscribe([&warnings] { ++warnings; });

  // 300 ticks are more than the 210 a boss needs, so the count must really stand still at level 0.
  for (int i = 0; i < 300; ++i) spawner->UpdateToShowBoss();
  EXPECT_EQ(spawner->counterToShow, 0) << "level 0: no count, no boss";

  level = 5;  // beyond the one island and the one coin entry: both clamped
  // Each call is one tick and the world is not stepped. The warning comes once, at 206, and the
  // boss at 210.
  for (int tick = 1; tick <= 210; ++tick) {
    spawner->UpdateToShowBoss();
    EXPECT_EQ(warnings, tick >= 206 ? 1 : 0) << tick;
    EXPECT_EQ(spawner->CurrentBoss() != nullptr, tick == 210) << tick;
  }
  game::ZombieResourceBigBoy* boss = spawner->CurrentBoss();
  EXPECT_EQ(boss->transform()->position(), glm::vec3(3, 0, 0));
  EXPECT_EQ(boss->GetHealth()->MaxHealth(), 1200);
  EXPECT_EQ(boss->amountCoinGift, 50);
  EXPECT_FALSE(spawner->GetDamageBigBoy(1)) << "no stats past the end";
  spawner->UpdateToShowBoss();
  EXPECT_EQ(spawner->counterToShow, 210) << "no count while the boss is out";

  // Taken before the boss dies, so the checks compare the change and not the profile's starting
  // amount.
  const int coins = profile->GetCurrency(CURRENCY_TYPE::COIN);
  boss->EventTrigger(game::ZombieResource::kEventSpawnDone);
  boss->GetHealth()->Damage(5000, nullptr);
  boss->EventTrigger(game::BaseCharacter::kEventDieDone);
  EXPECT_EQ(spawner->counterToShow, 0);
  EXPECT_FALSE(spawner->isShowingBoss);
  // The boss leaves the scene with the step, while the count was already back at 0 when its death
  // ended.
  Step();
  EXPECT_EQ(spawner->CurrentBoss(), nullptr);
  Step(static_cast<int>(4.9 / kFrame));
  EXPECT_EQ(profile->GetCurrency(CURRENCY_TYPE::COIN), coins);
  // With the steps before, about 5.1 s have now passed since the death, so the gift of 50 has been
  // paid; the check just above came shortly before 5 s.
  Step(12);
  EXPECT_EQ(profile->GetCurrency(CURRENCY_TYPE::COIN), coins + 50) << "five seconds after the death";
  Step(static_cast<int>(1.2 / kFrame));
  EXPECT_EQ(world.FindObjectOfType<game::Treasure>(), nullptr) << "the chest is gone";
}

TEST_F(RegionCharactersTest, TheHealStationHealsOncePerIntervalAndLetsGoOfTheFull) {
  auto* station = world.CreateGameObject("Station")->AddComponent<game::HealingMachine>();
  game::Health* h = MakeEnemy(glm::vec3(0));
  // A maximum of 5 with 3 left means two heals of one point fill it.
  h->SetMaxHealth(5, false, false);
  h->currentHealth = 3;
  station->AddToListHealth(h);
  station->AddToListHealth(h);
  // Slightly more than one interval. If the double entry counted, this single interval would
  // already bring the health to 5.
  Step(static_cast<int>(1.05 / kFrame));
  EXPECT_EQ(h->CurrentHealth(), 4) << "listed once";
  Step(static_cast<int>(1.05 / kFrame));
  EXPECT_EQ(h->CurrentHealth(), 5);
  EXPECT_FALSE(station->IsHealing(h));
  // Hurt again after the station let go of it; two more intervals pass and no point comes back.
  h->currentHealth = 2;
  Step(static_cast<int>(2.1 / kFrame));
  EXPECT_EQ(h->CurrentHealth(), 2) << "healed again only after it comes back in";
}

// The authored survivor, brains and spawners together: a brick worker picks the brick zombie, never
// the gold one, walks up to it and fights it; the spawner brings the fallen zombie back.
TEST_F(RegionCharactersTest, AnAuthoredSurvivorHuntsTheZombieOfItsCurrency) {
  // Prefabs loaded from the test data are dropped before the root changes, so the paths below are
  // read from the authored data.
  engine::Assets::Clear();
  engine::Assets::SetDataRoot(SALVAGE_DATA_DIR);
  auto spawn = [&](const char* path, const glm::vec3& at) {
    engine::GameObject* go = engine::Instantiate(path);
    go->transform()->SetPosition(at);
    auto* spawner = go->GetComponent<game::ResourceSpawner>();
    spawner->Initialization(island);
    spawner->CheckForSpawnZombie(0.1f);
    return spawner;
  };
  game::ResourceSpawner* bricks = spawn("prefabs/characters/SpawnerBrick.json", glm::vec3(5, 0, 0));
  game::ResourceSpawner* gold = spawn("prefabs/characters/SpawnerGold.json", glm::vec3(-5, 0, 0));
  // 1.5 s cover the short wait and the whole rise. The event is not fired by hand in this test, so
  // the authored animation has to end the rise.
  Step(90);
  ASSERT_EQ(Living().size(), 2u) << "both risen";

  engine::GameObject* home = world.CreateGameObject("Home");
  engine::GameObject* go = engine::Instantiate("prefabs/characters/Survivor.json");
  auto* survivor = go->GetComponent<game::Survivor>();
  survivor->Initialization();
  survivor->SetIslandManager(island);
  survivor->SetBaseTransform(home->transform());
  // Set before the refresh, so that the first search after it already looks for bricks.
  survivor->SetCurrencyTypeMiner(CURRENCY_TYPE::BRICK);
  survivor->OnRefresh();

  game::Health* goldHealth = gold->_instaceZombieResource->GetHealth();
  bool brickHurt = false;
  // Runs for at most 20 s of game time and stops at the first hit, so a survivor that does not
  // arrive fails the test instead of looping on.
  for (int frame = 0; frame < 20 * 60 && !brickHurt; ++frame) {
    Step();
    EXPECT_NE(survivor->Target.Get(), gold->_instaceZombieResource->transform());
    const game::Health* h = bricks->_instaceZombieResource->GetHealth();
    // A fallen zombie counts as hurt as well, because its health alone may not show it once the
    // spawner has restored it.
    brickHurt = h->CurrentHealth() < h->MaxHealth() || !bricks->isZombieLiving;
  }
  EXPECT_TRUE(brickHurt) << "the survivor reached and hit the brick zombie";
  EXPECT_EQ(goldHealth->CurrentHealth(), goldHealth->MaxHealth());
}

}  // namespace
}  // namespace gametest
