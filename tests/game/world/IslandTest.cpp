// Islands on a small hand-made region: opening by the home base's level, the island the player
// walks into, the zombies an island keeps, the big boss's island lookups.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/Assets.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "game/boosters/BoosterData.h"
#include "game/boosters/BoosterItem.h"
#include "game/characters/BigBossSpawnManager.h"
#include "game/characters/CharacterFixture.h"
#include "game/characters/ResourceSpawner.h"
#include "game/characters/ZombieResource.h"
#include "game/characters/ZombieResourceBigBoy.h"
#include "game/features/tutorial/TutorialRequests.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/ProfileTestFixture.h"
#include "game/foundation/UserProfileController.h"
#include "game/services/ServicesFixture.h"
#include "game/world/BaseBuilding.h"
#include "game/world/BoosterListView.h"
#include "game/world/IslandManager.h"
#include "game/world/RegionManager.h"

namespace gametest {
namespace {

using game::CURRENCY_TYPE;
using game::IslandManager;
using game::ZombieResource;

// The root object with a profile on `tables` and the data manager, registered.
game::UserProfileController* MakeProfileRoot(engine::World& world, const game::ProfileTables& tables) {
  // The returned profile is usable only after Init, which takes the address of the manager's
  // eventManager. Both components therefore have to exist before that call.
  engine::GameObject* root = world.CreateGameObject("Root");
  root->SetActive(false);  // only its fields are used
  auto* profile = root->AddComponent<game::UserProfileController>();
  auto* manager = root->AddComponent<game::DataManager>();
  profile->Init(tables, &manager->eventManager);
  manager->userProfile = profile;
  // Registration is global and outlives the test body, so each fixture that calls this helper
  // passes nullptr to Register in its destructor.
  game::DataManager::Register(manager);
  return profile;
}

// A region manager of region 1 of the profile fixture's table.
game::RegionManager* MakeRegionManager(engine::World& world, std::shared_ptr<game::RegionData>& data) {
  // The caller's `data` shares ownership with the region's AssetRef. Callers also put data.get()
  // into their profile tables, so this helper has to run before the tables are filled.
  data = std::shared_ptr<game::RegionData>(MakeRegion(1));
  auto* region = world.CreateGameObject("Region")->AddComponent<game::RegionManager>();
  region->_regionData = engine::AssetRef<game::RegionData>("Region_1", data);
  return region;
}

// A region of the profile fixture's table with a profile, physics and a region manager; islands
// are objects with a trigger box over their ground, made in island order.
class IslandTest : public CharacterFixture {
 public:
  // Order matters here: the store, clock and data root are set before any object is made, and the
  // region manager comes before the profile because it fills the regionData that the tables point
  // at.
  IslandTest()
      : clock(engine::DateTime(2026, 3, 15, 3, 0, 0, engine::DateTimeKind::Utc),
              engine::TimeZone::FixedOffset(0)) {
    engine::KeyValueStore::SetCurrent(&store);
    engine::Clock::SetCurrent(&clock);
    engine::Assets::SetDataRoot(SALVAGE_TEST_DATA_DIR);
    region = MakeRegionManager(world, regionData);
    tables.allRegion = {regionData.get()};
    profile = MakeProfileRoot(world, tables);
  }
  // The store and clock are members that die right after this body. Clearing the global pointers
  // here keeps the next test from reaching destroyed objects.
  ~IslandTest() override {
    game::DataManager::Register(nullptr);
    engine::KeyValueStore::SetCurrent(nullptr);
    engine::Clock::SetCurrent(nullptr);
    engine::Assets::Clear();
  }

  // Island number `index`: a 10 × 10 trigger centred at x = 10 × index.
  IslandManager* MakeIsland() {
    // The list size before insertion is the new island's number, so list order and position agree:
    // island 0 spans x from -5 to 5 and island 1 from 5 to 15.
    const int index = static_cast<int>(region->listIslandManager.size());
    engine::GameObject* go = world.CreateGameObject("Island" + std::to_string(index));
    go->transform()->SetPosition(glm::vec3(10.0f * static_cast<float>(index), 0, 0));
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = glm::vec3(10.0f, 2.0f, 10.0f);
    auto* island = go->AddComponent<IslandManager>();
    region->listIslandManager.emplace_back(island);
    return island;
  }
  game::ResourceSpawner* MakeSpawner(IslandManager* island, const glm::vec3& at, int currency = 1) {
    engine::GameObject* go = world.CreateGameObject("Spawner");
    go->transform()->SetParent(island->transform(), false);
    // The callers use this helper only on island 0, which is centred at the origin, so `at` reads
    // the same as a world position and as an offset from the island.
    go->transform()->SetPosition(at);
    auto* spawner = go->AddComponent<game::ResourceSpawner>();
    spawner->_zombieResource = engine::Assets::Load<engine::Prefab>("prefabs/ai/Zombie.json");
    spawner->idcurrency = currency;
    // A fixed delay gives the Init test a known base: with the random part added, the first wait
    // lies between 2.1 and 3.0.
    spawner->delay = 2.0f;
    return spawner;
  }
  game::BaseBuilding* MakeBuilding(IslandManager* island, int id,
                                   std::vector<game::BuildingLevelRequirementToShow> conditions = {}) {
    engine::GameObject* go = world.CreateGameObject("Building" + std::to_string(id));
    go->transform()->SetParent(island->transform(), false);
    auto* building = go->AddComponent<game::BaseBuilding>();
    building->id = id;
    // An empty list means the building has no condition to wait for, as with the home base in the
    // Init test.
    building->listRequirement = std::move(conditions);
    return building;
  }
  // Brings the spawner's zombie out and ends its rise.
  ZombieResource* Rise(game::ResourceSpawner* spawner) {
    // The check arms the spawner, then its counter is overwritten with 0.05 so that a few steps
    // suffice instead of the usual two to three seconds. The rise is ended by firing its event by
    // hand. A missing zombie is reported with EXPECT, because ASSERT cannot be used in a function
    // that returns a value; callers may therefore receive null.
    spawner->CheckForSpawnZombie(0.0f);
    spawner->counter = 0.05f;
    Step(4);
    ZombieResource* z = spawner->_instaceZombieResource.Get();
    EXPECT_TRUE(z && z->gameObject()->activeSelf());
    if (z) z->EventTrigger(ZombieResource::kEventSpawnDone);
    return z;
  }
  // Levels go up one at a time through the profile and cannot go down: asking for a level at or
  // below the present one does nothing.
  void SetHomeLevel(int level) {
    while (profile->GetCurrentRegionBuildingLevel(1) < level) profile->LevelUpCurrentRegionBuilding(1);
  }
  std::vector<bool> Opened() const {
    // One flag per island in list order, taken from the object's own active state, so a whole
    // opening pattern can be compared at once.
    std::vector<bool> out;
    for (const auto& island : region->listIslandManager) out.push_back(island->gameObject()->activeSelf());
    return out;
  }

  engine::PhysicsWorld physics{world};
  engine::KeyValueStore store;
  engine::TestClock clock;
  // Keeps the region data alive for the raw pointer held in `tables`; being declared first, it is
  // also destroyed after it.
  std::shared_ptr<game::RegionData> regionData;
  game::ProfileTables tables;
  game::UserProfileController* profile = nullptr;
  game::RegionManager* region = nullptr;
};

// Level n opens the first n + 1 islands, capped at the number that exist: level 2 opens three of
// four, and both when there are only two.
TEST_F(IslandTest, TheHomeBaseLevelOpensOneIslandMorePerLevel) {
  struct Case {
    int islands;
    int homeLevel;
    std::vector<bool> open;
  };
  // The profile is shared by all cases and its level can only rise, so the cases are listed with
  // home levels that do not fall: 0, 2, 2.
  const std::vector<Case> cases{
      {4, 0, {true, false, false, false}}, {4, 2, {true, true, true, false}}, {2, 2, {true, true}}};
  for (const Case& c : cases) {
    for (const auto& island : region->listIslandManager) engine::Destroy(island->gameObject());
    // Emptying the list makes MakeIsland count from 0 again, so each case starts at the origin and
    // holds only its own islands.
    region->listIslandManager.clear();
    for (int i = 0; i < c.islands; ++i) MakeIsland();
    SetHomeLevel(c.homeLevel);
    region->LoadAllIslandByCurrentLevel();
    EXPECT_EQ(Opened(), c.open) << c.islands << " islands, home base at " << c.homeLevel;
  }
}

TEST_F(IslandTest, InitPreparesTheIslandsThenOpensThemAndRestartsIdleSpawners) {
  IslandManager* first = MakeIsland();
  IslandManager* second = MakeIsland();
  // The island's brick quantity is what Init should copy to its brick spawner, which is why 3
  // turns up as baseQuantityItem below.
  first->baseResourceQuantity.AddCurrencyCost(CURRENCY_TYPE::BRICK, 3);
  game::ResourceSpawner* spawner = MakeSpawner(first, glm::vec3(1, 0, 1));
  game::ResourceSpawner* hidden = MakeSpawner(first, glm::vec3(2, 0, 2));
  // Hidden before Init, since the island gathers its spawners during that call.
  hidden->gameObject()->SetActive(false);
  game::BaseBuilding* home = MakeBuilding(first, 1);
  // The condition {1, 1} asks for building 1 at level 1. The home base starts at level 0, so the
  // trader stays hidden until the level-up below.
  game::BaseBuilding* trader = MakeBuilding(first, 2, {{1, 1}});
  game::BaseBuilding* far = MakeBuilding(second, 3);

  region->Init();
  EXPECT_EQ(first->allResourceOnIsland.size(), 1u) << "only the active spawners";
  EXPECT_EQ(spawner->CurrentManager(), first);
  EXPECT_EQ(spawner->baseQuantityItem, 3);
  ASSERT_EQ(first->arrayBuildings.size(), 2u);
  EXPECT_EQ(home->_islandManager, first);
  EXPECT_EQ(far->_islandManager, second) << "a closed island's buildings are prepared too";
  EXPECT_EQ(Opened(), (std::vector<bool>{true, false}));
  EXPECT_TRUE(home->IsShowing);
  EXPECT_FALSE(trader->gameObject()->activeSelf()) << "waits for the home base";
  EXPECT_TRUE(spawner->isAllowSpawn);
  EXPECT_GE(spawner->counter, 2.1f);
  EXPECT_LE(spawner->counter, 3.0f) << "its delay plus r in [0.1, 1]";

  // Building the home base: the region level, the second island and the trader.
  profile->LevelUpCurrentRegionBuilding(1);
  // The profile has to be raised first, as the region opens islands from the level stored there.
  // The argument is the level just completed: going from 0 to 1 passes 0, and the region level
  // becomes 0.
  region->OnMainBuildingLevelUp(0);
  EXPECT_EQ(profile->GetRegionLevel(), 0);
  EXPECT_EQ(Opened(), (std::vector<bool>{true, true}));
  EXPECT_TRUE(far->IsShowing);
  EXPECT_TRUE(trader->gameObject()->activeSelf());

  // Re-opening leaves a spawner with its zombie out alone.
  ZombieResource* z = Rise(spawner);
  ASSERT_NE(z, nullptr);
  region->LoadAllIslandByCurrentLevel();
  // An idle spawner was allowed to spawn after opening; one whose zombie is still out must stay
  // barred, or it would bring out a second.
  EXPECT_FALSE(spawner->isAllowSpawn);
}

TEST_F(IslandTest, ThePlayerWalkingOntoAnIslandMakesItTheCurrentOne) {
  IslandManager* first = MakeIsland();
  IslandManager* second = MakeIsland();
  // Home level 1 opens both islands, so the player has two active triggers to move between.
  SetHomeLevel(1);
  region->Init();
  EXPECT_EQ(region->GetCurrentIsland(), nullptr);

  engine::GameObject* stranger = world.CreateGameObject("Stranger");
  stranger->AddComponent<engine::SphereCollider>()->radius = 0.5f;
  // The islands carry only trigger boxes, so whoever walks in brings the body. The stranger is set
  // up like the player below except for the Player component, which isolates that one difference.
  stranger->AddComponent<engine::Rigidbody>()->isKinematic = true;
  stranger->transform()->SetPosition(glm::vec3(10, 0, 0));
  game::Player* player = MakePlayer(glm::vec3(0, 0, 0));
  player->gameObject()->AddComponent<engine::SphereCollider>()->radius = 0.5f;
  player->gameObject()->AddComponent<engine::Rigidbody>()->isKinematic = true;
  Step(2);
  EXPECT_TRUE(region->IsCurrentIsland(first));
  EXPECT_FALSE(region->IsCurrentIsland(second)) << "a collider without Player changes nothing";

  // x = 10 is the centre of island 1 and well outside island 0, whose box ends at x = 5, so only
  // one island can claim the player.
  player->transform()->SetPosition(glm::vec3(10, 0, 0));
  Step(2);
  EXPECT_EQ(region->GetCurrentIsland(), second);
}

TEST_F(IslandTest, SurvivorsGetOnlyZombiesOfTheirCurrencies) {
  IslandManager* island = MakeIsland();
  game::ResourceSpawner* brick = MakeSpawner(island, glm::vec3(1, 0, 0), 1);
  game::ResourceSpawner* other = MakeSpawner(island, glm::vec3(-1, 0, 0), 1);
  region->Init();
  // Asked before any zombie has risen, so the empty living list has to give null.
  EXPECT_EQ(island->GetRandomTarget({}), nullptr) << "nobody alive";
  ZombieResource* a = Rise(brick);
  ZombieResource* b = Rise(other);
  island->AddZombieToList(a);  // a second report lists it once
  ASSERT_EQ(island->allLivingZombieResource.size(), 2u);

  // Both living zombies carry brick, so a request without brick finds nothing even though the list
  // is not empty.
  EXPECT_EQ(island->GetRandomTarget({CURRENCY_TYPE::GOLD, CURRENCY_TYPE::SILVER}), nullptr);
  bool sawA = false;
  bool sawB = false;
  // The pick is random. With an even draw between two zombies, the chance that 40 draws miss one
  // of them is 2 / 2^40, about two in a trillion.
  for (int i = 0; i < 40; ++i) {
    engine::Transform* t = island->GetRandomTarget({CURRENCY_TYPE::SILVER, CURRENCY_TYPE::BRICK});
    sawA = sawA || t == a->transform();
    sawB = sawB || t == b->transform();
  }
  EXPECT_TRUE(sawA && sawB) << "either brick zombie";
}

TEST_F(IslandTest, TheBossReadsEachIslandArrayAtAnIndexClampedToThatArray) {
  IslandManager* first = MakeIsland();
  IslandManager* second = MakeIsland();
  first->allSpawnPosAvailable = {glm::vec3(1, 0, 1)};
  second->allSpawnPosAvailable = {glm::vec3(12, 0, 3)};
  second->baseResourceQuantity.AddCurrencyCost(CURRENCY_TYPE::SILVER, 7);
  // One template against two islands: index 1 is valid for the islands but past the end of the
  // templates, so each array needs its own clamp.
  region->bigboysByIsland = {engine::Assets::Load<engine::Prefab>("prefabs/ai/Boss.json")};
  // The boss spawner must exist before region->Init, which is the call that gives it the region.
  auto* bosses = world.CreateGameObject("Bosses")->AddComponent<game::BigBossSpawnManager>();
  bosses->SetRegionLevelSource([] { return 5; });  // ahead of both islands and the one template
  region->Init();
  ASSERT_EQ(bosses->Region(), region) << "Init hands the region to the boss spawner";

  // With two islands, 9 clamps to 1 and -3 clamps to 0, so the answers are the points of the
  // second and first island.
  EXPECT_EQ(region->GetPositionSpawnBigBoy(9), glm::vec3(12, 0, 3));
  EXPECT_EQ(region->GetPositionSpawnBigBoy(-3), glm::vec3(1, 0, 1));
  EXPECT_TRUE(region->GetBigBoyByIndexMap(1)) << "the last template serves island 1";
  EXPECT_EQ(region->GetBaseLootIsland(4).GetValueTypeCurrency(CURRENCY_TYPE::SILVER), 7);

  // Whichever island the draw picks, the boss comes from the one template at that island's point.
  for (int i = 0; i < 6; ++i) {
    bosses->SpawnBoss();
    game::ZombieResourceBigBoy* boss = bosses->CurrentBoss();
    ASSERT_NE(boss, nullptr);
    const glm::vec3 at = boss->transform()->position();
    EXPECT_TRUE(at == glm::vec3(1, 0, 1) || at == glm::vec3(12, 0, 3));
    // Each boss is reported dead before the next round asks for another.
    bosses->OnAZombieDie(boss->gameObject());
  }
  first->allSpawnPosAvailable.clear();
  EXPECT_EQ(region->GetPositionSpawnBigBoy(0), glm::vec3(0)) << "no spawn point: the origin";
}

// The HUD's booster slots: what the islands last handed over.
class RecordingBoosterList : public game::BoosterListView {
 public:
  // Ids are copied instead of keeping the item pointers, so later changes to the items cannot
  // alter what was recorded. The new entry is pushed before the loop, so an empty hand-over is
  // recorded as an empty list.
  void UpdateListBooster(const std::vector<game::BoosterItem*>& listBoosterNow) override {
    lists.push_back({});
    for (game::BoosterItem* item : listBoosterNow) lists.back().push_back(item->GetId());
  }
  std::vector<std::vector<int>> lists;
};

// One island with a booster pool and a table of on-map boosters 2, 3 and 4 dropping from home-base
// levels 0, 1 and 3 (and the HUD button's booster 1, which never drops); the home base at level 1.
class BoosterDropTest : public IslandTest {
 public:
  BoosterDropTest() {
    table = std::make_shared<game::AllBoosterData>();
    // Booster 1 is open from level 0, so only its position type can rule it out; booster 4 has the
    // right type and is ruled out by its level alone.
    table->allBooster = {Row(1, 0, game::BoosterPositionType::UI_BUTTON), Row(2, 0), Row(3, 1), Row(4, 3)};
    engine::GameObject* templ = world.CreateGameObject("BoosterTemplate");
    templ->AddComponent<game::BoosterItem>();
    templ->SetActive(false);
    pool = world.CreateGameObject("Boosters")->AddComponent<game::MiniPool>();
    pool->originTemplate = templ->transform();
    pool->container = pool->transform();
    island = MakeIsland();
    // The island refers to the same table object, so a test can replace table->allBooster after
    // Init and the next death uses the new rows.
    island->allBoosterDatas = engine::AssetRef<game::AllBoosterData>("AllBoosterData", table);
    island->isAllowDropBooster = true;
    SetHomeLevel(1);
    region->Init();
    island->_poolBooster = pool;  // the gameplay driver's pool in the game
    engine::GameObject* dead =
        engine::Instantiate(engine::Assets::Load<engine::Prefab>("prefabs/ai/Zombie.json"));
    dead->SetActive(false);  // only its position is read
    zombie = dead->GetComponent<ZombieResource>();
    world.AddService<game::BoosterListView>(hud);
  }
  // The world belongs to a base fixture and outlives `hud`, so the service must be removed before
  // the member is destroyed.
  ~BoosterDropTest() override { world.RemoveService<game::BoosterListView>(hud); }

  static game::BoosterData Row(int id, int fromLevel,
                               game::BoosterPositionType where = game::BoosterPositionType::ON_MAP) {
    game::BoosterData row;
    row.id = id;
    row.activeAfterLevelMainBuilding = fromLevel;
    row.boosterPositionType = where;
    return row;
  }
  // Zombie deaths until one drops a booster (at most `deaths`); its id, or 0 when none dropped.
  int DieUntilDrop(int deaths = 400) {
    const std::size_t before = island->allCurrentLivingBoosterOnMap.size();
    for (int i = 0; i < deaths; ++i) {
      island->RemoveZombieFromList(zombie);
      if (island->allCurrentLivingBoosterOnMap.size() > before)
        return island->allCurrentLivingBoosterOnMap.back()->GetId();
    }
    return 0;
  }
  // Turns an id into the list index that OnActiveBooster expects. It returns right after the call
  // because taking a booster shortens the list being walked; an id that is not lying is ignored.
  void Take(int id) {
    for (std::size_t i = 0; i < island->allCurrentLivingBoosterOnMap.size(); ++i)
      if (island->allCurrentLivingBoosterOnMap[i]->GetId() == id)
        return island->OnActiveBooster(static_cast<int>(i));
  }
  // Hiding an item removes it from the list, so the loop takes the front until nothing is left.
  // Unlike Take, it leaves no stamp, and the same id can drop again at once.
  void ClearMap() {
    while (!island->allCurrentLivingBoosterOnMap.empty())
      island->allCurrentLivingBoosterOnMap.front()->OnHideOnMap();
  }
  void Seconds(double s) {
    // A quarter is exact in binary, so the count has no rounding: 60 seconds are 240 steps and
    // 30.25 are 121.
    for (double t = 0; t < s; t += 0.25) world.Step(0.25);
  }

  std::shared_ptr<game::AllBoosterData> table;
  game::MiniPool* pool = nullptr;
  IslandManager* island = nullptr;
  ZombieResource* zombie = nullptr;
  RecordingBoosterList hud;
};

TEST_F(BoosterDropTest, DeathsDropOnlyOnMapBoostersOfTheHomeBaseLevelAboutOneInTwelve) {
  std::vector<int> dropped;
  int deaths = 0;
  for (; deaths < 1200; ++deaths) {
    island->RemoveZombieFromList(zombie);
    if (island->allCurrentLivingBoosterOnMap.empty()) continue;
    dropped.push_back(island->allCurrentLivingBoosterOnMap.front()->GetId());
    // Clearing after each drop keeps the limit of two and the rule on lying ids from lowering the
    // measured rate.
    ClearMap();
  }
  // The expected count is 1200 / 12 = 100 with a standard deviation near 9.6, so the bounds lie
  // about four deviations away on either side.
  EXPECT_GT(dropped.size(), 60u);
  EXPECT_LT(dropped.size(), 140u) << "1 in 12 of 1200 deaths";
  EXPECT_EQ(std::count(dropped.begin(), dropped.end(), 1), 0) << "the HUD button's booster";
  EXPECT_EQ(std::count(dropped.begin(), dropped.end(), 4), 0) << "from home-base level 3 only";
  EXPECT_GT(std::count(dropped.begin(), dropped.end(), 2), 10);
  EXPECT_GT(std::count(dropped.begin(), dropped.end(), 3), 10);
}

TEST_F(BoosterDropTest, AtMostTwoLieAndALyingOrRecentlyTakenIdDoesNotDropAgain) {
  // Three ids are open at this level, so with two lying one candidate remains and the missing
  // third drop can only come from the limit.
  table->allBooster = {Row(2, 0), Row(3, 0), Row(5, 0)};
  const int first = DieUntilDrop();
  ASSERT_NE(first, 0);
  const int second = DieUntilDrop();
  ASSERT_NE(second, 0) << "one lying: a second can still drop";
  EXPECT_NE(second, first) << "not the id already lying";
  EXPECT_EQ(DieUntilDrop(), 0) << "two lying: no further drop";

  // Taking one stamps it; for 90 game seconds it never drops here again.
  Take(first);
  EXPECT_FALSE(island->IsHasThisBooster(first));
  EXPECT_EQ(island->allCurrentLivingBoosterOnMap.size(), 1u);
  ClearMap();
  // With nothing lying and the taken id as the only row, the recent pick-up is the sole reason
  // left for no drop.
  table->allBooster = {Row(first, 0)};
  Seconds(60.0);
  EXPECT_EQ(DieUntilDrop(), 0) << "taken 60 s ago";
  // Brings the total to 90.25 seconds, one step past the 90 second wait.
  Seconds(30.25);
  EXPECT_EQ(DieUntilDrop(), first) << "taken 90 s ago";
}

TEST_F(BoosterDropTest, TheSwitchStopsDeathDropsButNotTheTutorialsDirectDrop) {
  std::vector<std::pair<game::TutPositionShow, int>> requests;
  auto sub = game::TutorialRequests::OnRequest.Subscribe(
      [&](game::TutPositionShow at, int value) { requests.emplace_back(at, value); });
  island->SetStateDropBooster(false);
  EXPECT_EQ(DieUntilDrop(600), 0);
  // Booster 4 opens at home level 3 while the base is at 1 and the switch is off, so a direct drop
  // passes by both conditions.
  island->DropBoosterId(4, glm::vec3(2, 0, 1));
  ASSERT_TRUE(island->IsHasThisBooster(4));
  EXPECT_TRUE(island->allCurrentLivingBoosterOnMap.front()->IsOnMap());
  EXPECT_TRUE(requests.empty()) << "a direct drop asks for no tutorial";

  // A death drop on the current island asks for the booster tutorial; the HUD hears of the
  // island's pick-ups when the player walks in and when one leaves.
  island->SetStateDropBooster(true);
  const int away = DieUntilDrop();
  ASSERT_NE(away, 0);
  EXPECT_TRUE(requests.empty()) << "not the current island";
  EXPECT_TRUE(hud.lists.empty());
  game::Player* player = MakePlayer(glm::vec3(0));
  player->gameObject()->AddComponent<engine::SphereCollider>()->radius = 0.5f;
  player->gameObject()->AddComponent<engine::Rigidbody>()->isKinematic = true;
  Step(2);
  ASSERT_TRUE(region->IsCurrentIsland(island));
  ASSERT_FALSE(hud.lists.empty());
  // Items are handed over in the order they dropped, the direct drop first.
  EXPECT_EQ(hud.lists.back(), (std::vector<int>{4, away}));
  Take(4);
  EXPECT_EQ(hud.lists.back(), std::vector<int>{away});
  ClearMap();
  const int here = DieUntilDrop();
  ASSERT_NE(here, 0);
  // Exactly one request, carrying the dropped id: neither the direct drop nor the drop made while
  // the player was away left one behind.
  EXPECT_EQ(
      requests,
      (std::vector<std::pair<game::TutPositionShow, int>>{{game::TutPositionShow::DROP_BOOSTER, here}}));
  region->OnActiveBoosterIndex(5);  // outside the list: logged, nothing happens
  // Index 0 is the booster that just dropped; the region passes the pick-up on to the current
  // island.
  region->OnActiveBoosterIndex(0);
  EXPECT_FALSE(island->IsHasThisBooster(here));
}

// The home base's level-ups with the local services: analytics, attribution and ads.
class HomeBaseLevelTest : public servicetest::ServicesTest {
 public:
  // Three bare islands are enough to see levels 1 and 2 each open one more. They have no colliders
  // because nobody walks here.
  HomeBaseLevelTest() {
    region = MakeRegionManager(world, regionData);
    tables.allRegion = {regionData.get()};
    profile = MakeProfileRoot(world, tables);
    for (int i = 0; i < 3; ++i)
      region->listIslandManager.emplace_back(
          world.CreateGameObject("Island" + std::to_string(i))->AddComponent<IslandManager>());
  }
  ~HomeBaseLevelTest() override { game::DataManager::Register(nullptr); }

  std::shared_ptr<game::RegionData> regionData;
  game::ProfileTables tables;
  game::UserProfileController* profile = nullptr;
  game::RegionManager* region = nullptr;
};

TEST_F(HomeBaseLevelTest, BuildingTheHomeBaseWinsLevel0WithoutAdsAndTheNextLevelOffersAnInterstitial) {
  MakeManagers();
  // With no cooldown and the ads loaded, the missing offer after level 0 can only be due to the
  // level itself.
  pacing->showAdsInterval = 0.0;  // no cooldown since the start
  LoadBoth();
  region->Init();
  profile->LevelUpCurrentRegionBuilding(1);
  region->OnMainBuildingLevelUp(0);
  ASSERT_NE(LastEvent("level_0_win"), nullptr);
  EXPECT_EQ(LastEvent("show_interstitial_ads"), nullptr) << "no offer for the first level";
  EXPECT_FALSE(ads->isInterShowing);
  EXPECT_EQ(profile->GetRegionLevel(), 0);
  EXPECT_TRUE(region->listIslandManager[1]->gameObject()->activeSelf());
  EXPECT_FALSE(region->listIslandManager[2]->gameObject()->activeSelf());

  profile->LevelUpCurrentRegionBuilding(1);
  // The home base is now at level 2, so the completed level passed in is 1 and the third island
  // opens.
  region->OnMainBuildingLevelUp(1);
  EXPECT_EQ(profile->GetRegionLevel(), 1);
  EXPECT_TRUE(region->listIslandManager[2]->gameObject()->activeSelf());
  ASSERT_NE(LastEvent("level_1_win"), nullptr);
  const nlohmann::json* offer = LastEvent("show_interstitial_ads");
  // LastEvent gives null when no such event was logged, so the test has to stop here before the
  // pointer is read.
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ((*offer)["params"][0], R"(["has_ads", "True"])"_json);
  EXPECT_EQ((*offer)["params"][2], R"(["placement", "HomeBaseUnlock"])"_json);
  EXPECT_TRUE(ads->isInterShowing);
  std::vector<std::string> sent;
  // Collects only the event names from the attribution records, so the level token can be counted
  // and a duplicate would show.
  for (const auto& r : Records(services->attribution().file())) sent.push_back(r["event"]);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "level_1"), 1) << "level 0 sends no level token";
}

}  // namespace
}  // namespace gametest
