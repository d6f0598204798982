#include <filesystem>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioWorld.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTestDriver.h"
#include "engine/ui/UiWorld.h"
#include "game/GameBoot.h"
#include "game/GameTypes.h"
#include "game/boosters/BoosterItem.h"
#include "game/boosters/BoosterManager.h"
#include "game/boosters/UIBoosterItem.h"
#include "game/boosters/UIBoosterRunning.h"
#include "game/boosters/UI_WatchAdsForBooster.h"
#include "game/characters/CharacterCollectPack.h"
#include "game/characters/CharacterMovementController.h"
#include "game/characters/CharacterUseWeapon.h"
#include "game/characters/Health.h"
#include "game/characters/ItemBackpack.h"
#include "game/characters/Player.h"
#include "game/characters/Survivor.h"
#include "game/characters/ZombieResource.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/UserProfileController.h"
#include "game/screens/UI_InGame.h"
#include "game/screens/UI_Revive.h"
#include "game/screens/UI_TermOfUse.h"
#include "game/screens/boards/UI_MainBuildingUpgrade.h"
#include "game/ui/UICanvasController.h"
#include "game/ui/UICanvasKey.h"
#include "game/world/BaseBuilding.h"
#include "game/world/BuildingBoards.h"
#include "game/world/GameManager.h"
#include "game/world/IslandManager.h"
#include "game/world/MainBuilding.h"
#include "game/world/PoolEnumIndex.h"
#include "game/world/RegionManager.h"
#include "sdk/LocalServices.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// "Root/Child/..." of an object, to tap it by path.
std::string PathOf(const engine::GameObject* go) {
  std::string path = go->name();
  for (const engine::Transform* t = go->transform()->parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// The whole game as the app runs it headless, from boot to the gameplay scene with Region_1.
class GamePlayScenarioTest : public ::testing::Test {
 protected:
  struct Run {
    Run() : ui(world), audio(world), scenes(world), physics(world), nav(world) {
      engine::World::SetCurrent(&world);
    }
    engine::World world;
    engine::UiWorld ui;
    engine::AudioWorld audio;
    engine::SceneManager scenes;
    engine::PhysicsWorld physics;
    engine::NavigationWorld nav;
  };

  void SetUp() override {
    engine::Screen::SetSize(1080, 1920);
    game::RegisterGameTypes();
    engine::Assets::SetDataRoot(SALVAGE_DATA_DIR);
    engine::AudioClips::SetDataRoot(SALVAGE_DATA_DIR);
    ASSERT_TRUE(engine::AudioBackend::SetCurrent(&backend));
    engine::KeyValueStore::SetCurrent(&store);
    engine::Clock::SetCurrent(&clock);
    if (captureLog) log.emplace();
    BootGame();
  }
  void TearDown() override {
    ShutDown();
    log.reset();
    engine::Assets::Clear();
    engine::Clock::SetCurrent(nullptr);
    engine::KeyValueStore::SetCurrent(nullptr);
    engine::AudioBackend::SetCurrent(nullptr);
  }

  // Boots the game's start scene on the current store, up to the loaded region.
  void BootGame() {
    run.emplace();
    if (adsMode) {
      sdk::LocalServices::Options options;
      options.config =
          sdk::ServiceConfig::Load(std::filesystem::path(SALVAGE_DATA_DIR) / "config" / "services.json");
      options.ads = *adsMode;
      services = std::make_unique<sdk::LocalServices>(std::move(options), &run->world);
    }
    ASSERT_TRUE(game::Boot(run->world, run->scenes));
    for (int guard = 0; guard < 1200; ++guard) {
      Step();
      game::GameManager* gm = game::GameManager::Instance();
      if (gm && gm->isRegionLoaded()) break;
    }
    manager = game::GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->isRegionLoaded());
    player = manager->character.Get();
    ASSERT_NE(player, nullptr);
    stick = run->world.FindObjectOfType<game::CharacterMovementController>();
    ASSERT_NE(stick, nullptr);
    pack = player->backPack();
    ASSERT_NE(pack, nullptr);
  }
  // Quits the game as the app does (the store keeps what was written) and tears the world down.
  void ShutDown() {
    if (run) run->world.SendApplicationQuit();
    if (services) services->DetachWorld();
    run.reset();
    services.reset();
  }

  game::BaseBuilding* Building(int id) {
    for (game::BaseBuilding* b : run->world.FindObjectsOfType<game::BaseBuilding>(true))
      if (b->id == id) return b;
    return nullptr;
  }
  int Poured(int id) {
    return game::DataManager::Instance()->userProfile->GetCurrentStoreResourceAmount(
        id, game::CURRENCY_TYPE::BRICK);
  }
  // Hunts brick zombies until the pack holds at least `amount` bricks.
  void HuntBricks(int amount) {
    while (pack->CarriedAmount(game::CURRENCY_TYPE::BRICK) < amount) {
      game::ZombieResource* zombie = NearestZombie();
      ASSERT_NE(zombie, nullptr);
      ASSERT_TRUE(HuntDown(zombie));
      Step(90);  // the drops become collectable and fly in
    }
  }
  // Into the building's box, just off the front of its frame.
  bool WalkInto(const game::BaseBuilding* b) {
    return WalkTo(b->transform()->position() + glm::vec3(0.0f, 0.0f, -3.4f), 0.3f);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) run->world.Step(kFrame);
  }
  template <class F>
  bool StepUntil(F done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  // Drags the on-screen joystick toward `target()` (once more than `stopWithin` away) until `done()`.
  template <class Target, class Done>
  bool Drag(Target target, float stopWithin, Done done, double seconds) {
    engine::PointerEventData e;
    e.position = glm::vec2(540, 500);
    bool pressed = false;
    const bool ok = StepUntil(
        [&] {
          if (done()) return true;
          // The finger is lost while input is off (a build, a fall); press again when it is back.
          if (!player->gameObject()->activeSelf() || !stick->isInteractive) {
            pressed = false;
            return false;
          }
          if (!pressed) {
            e.position = glm::vec2(540, 500);
            stick->OnPointerDown(e);
            pressed = true;
          }
          const glm::vec3 d = target() - player->transform()->position();
          const glm::vec2 flat(d.x, d.z);
          const glm::vec2 dir = glm::length(flat) > stopWithin ? glm::normalize(flat) : glm::vec2(0.0f);
          e.position = glm::vec2(540, 500) + dir * stick->MaxRange;
          stick->OnDrag(e);
          return false;
        },
        seconds);
    stick->OnEndDrag(e);
    stick->OnPointerUp(e);
    return ok;
  }

  // Walks toward the point until the player is within `near`.
  bool WalkTo(const glm::vec3& to, float near) {
    return Drag([&] { return to; }, 0.0f,
                [&] {
                  const glm::vec3 d = to - player->transform()->position();
                  return glm::length(glm::vec2(d.x, d.z)) <= near;
                },
                20.0);
  }

  // The living brick zombie nearest to the player (spawned a moment after the region opens).
  game::ZombieResource* NearestZombie() {
    game::ZombieResource* best = nullptr;
    float bestDistance = 1e9f;
    StepUntil(
        [&] {
          for (game::ZombieResource* z : run->world.FindObjectsOfType<game::ZombieResource>()) {
            const game::Health* h = z->GetHealth();
            if (!h || h->isDeath() || z->CurrencyHold != game::CURRENCY_TYPE::BRICK) continue;
            const float d = glm::distance(z->transform()->position(), player->transform()->position());
            if (d < bestDistance) best = z, bestDistance = d;
          }
          return best != nullptr;
        },
        5.0);
    return best;
  }

  // Chases the zombie until it is down (the pan hits whatever comes in reach).
  bool HuntDown(game::ZombieResource* zombie) {
    return Drag([&] { return zombie->transform()->position(); }, 1.0f,
                [&] { return zombie->GetHealth()->isDeath(); }, 30.0);
  }

  // Set before SetUp to boot with the local service stand-ins (ads in this mode).
  std::optional<sdk::AdsMode> adsMode;
  // Set before SetUp to capture the log from the boot on.
  bool captureLog = false;
  std::optional<engine::LogCapture> log;
  std::unique_ptr<sdk::LocalServices> services;
  engine::SilentAudioBackend backend;
  engine::KeyValueStore store;
  engine::TestClock clock;
  std::optional<Run> run;
  game::GameManager* manager = nullptr;
  game::Player* player = nullptr;
  game::CharacterMovementController* stick = nullptr;
  game::CharacterCollectPack* pack = nullptr;
};

TEST_F(GamePlayScenarioTest, HuntCollectDieAndReviveWithAndWithoutTheAd) {
  const game::RegionManager* region = game::RegionManager::Instance();
  ASSERT_NE(region, nullptr);
  EXPECT_LT(glm::distance(player->transform()->position(), region->StartPoint()->position()), 0.01f)
      << "placed at the region's start point";
  EXPECT_FLOAT_EQ(player->agent()->speed, 3.0f) << "speed level 0";

  // Chase the nearest brick zombie and let the pan do its work.
  game::ZombieResource* first = NearestZombie();
  ASSERT_NE(first, nullptr) << "the island's spawners send their zombies out";
  ASSERT_TRUE(HuntDown(first)) << "the zombie falls";
  const glm::vec3 stoppedAt = player->transform()->position();
  Step(10);
  EXPECT_LT(glm::distance(stoppedAt, player->transform()->position()), 0.2f) << "releasing stops the player";

  // Its drops jump out and, once collectable, fly into the backpack as blocks on the back.
  ASSERT_TRUE(StepUntil([&] { return pack->CarriedAmount(game::CURRENCY_TYPE::BRICK) >= 4; }, 5.0));
  Step(60);
  const auto blocks = pack->AllBlocks();
  ASSERT_FALSE(blocks.empty());
  for (const game::ItemBackpack* b : blocks) {
    EXPECT_TRUE(b->gameObject()->activeInHierarchy());
    EXPECT_EQ(b->transform()->parent(), pack->backpackPos.Get());
  }

  // The player goes down with its load.
  game::Health* health = player->GetHealth();
  health->Damage(health->CurrentHealth(), first->gameObject());
  ASSERT_TRUE(StepUntil([&] { return !player->gameObject()->activeSelf(); }, 5.0)) << "the player dies";
  EXPECT_FALSE(stick->isInteractive) << "no input while dead";

  // The revive screen stops the game; declining (free after 2 s of real time) revives without the
  // ad, at the home base: the pack is empty.
  game::UI_Revive* revive = game::UICanvasController::Instance()->GetLayer<game::UI_Revive>();
  ASSERT_NE(revive, nullptr);
  EXPECT_EQ(run->world.time().timeScale, 0.0);
  ASSERT_TRUE(StepUntil([&] { return revive->btnNoThanks->gameObject()->activeInHierarchy(); }, 2.1));
  revive->btnNoThanks->Press();
  EXPECT_EQ(run->world.time().timeScale, 1.0);
  ASSERT_TRUE(StepUntil([&] { return player->gameObject()->activeSelf(); }, 5.0));
  auto* home = run->world.FindObjectOfType<game::MainBuilding>();
  ASSERT_NE(home, nullptr);
  ASSERT_GT(glm::length(home->RespawnPos()), 1.0f) << "the home base's respawn point is off the origin";
  EXPECT_LT(FlatDistance(player->transform()->position(), home->RespawnPos()), 0.05f);
  EXPECT_TRUE(stick->isInteractive);
  EXPECT_EQ(player->GetHealth()->CurrentHealth(), player->GetHealth()->MaxHealth());
  EXPECT_EQ(pack->CarriedAmount(game::CURRENCY_TYPE::BRICK), 0);
  EXPECT_TRUE(pack->AllBlocks().empty());

  // Fill the pack again, die, and revive paid by an ad: the stacks come back.
  player->SetAttackState(true);
  game::ZombieResource* third = NearestZombie();
  ASSERT_NE(third, nullptr);
  ASSERT_TRUE(HuntDown(third));
  ASSERT_TRUE(StepUntil([&] { return pack->CarriedAmount(game::CURRENCY_TYPE::BRICK) >= 4; }, 5.0));
  Step(60);
  const int beforeDeath = pack->CarriedAmount(game::CURRENCY_TYPE::BRICK);
  const size_t blocksBefore = pack->AllBlocks().size();
  EXPECT_GT(beforeDeath, 0);
  player->GetHealth()->Damage(player->GetHealth()->CurrentHealth(), third->gameObject());
  ASSERT_TRUE(StepUntil([&] { return !player->gameObject()->activeSelf(); }, 5.0));
  ASSERT_TRUE(StepUntil([&] { return revive->gameObject()->activeInHierarchy(); }, 1.0));
  revive->OnWatchAdsDone(true);  // the ad's reward
  Step();
  EXPECT_TRUE(player->gameObject()->activeSelf());
  EXPECT_EQ(pack->CarriedAmount(game::CURRENCY_TYPE::BRICK), beforeDeath);
  ASSERT_EQ(pack->AllBlocks().size(), blocksBefore);
  for (const game::ItemBackpack* b : pack->AllBlocks())
    EXPECT_EQ(b->transform()->parent(), pack->backpackPos.Get()) << "back on the player's back";

  // Without a home base the region's start point takes its place.
  home->gameObject()->SetActive(false);
  ASSERT_TRUE(WalkTo(home->RespawnPos() + glm::vec3(3.0f, 0.0f, 3.0f), 0.5f));
  manager->ReviveCharacter(false);
  Step();
  EXPECT_LT(FlatDistance(player->transform()->position(),
                         game::RegionManager::Instance()->StartPoint()->position()),
            0.05f);
}

// From an empty profile, through the joystick only: hunt brick zombies, pour the bricks into the
// home base's construction site over a few trips until it is built; then input is back, island 1
// and its bridge open with their buildings, the brick shelter appears on island 0, and the salvager
// walks over the bridge onto the new island.
TEST_F(GamePlayScenarioTest, HuntedBricksBuildTheHomeBaseAndOpenTheNextIsland) {
  game::RegionManager* region = game::RegionManager::Instance();
  ASSERT_NE(region, nullptr);
  ASSERT_EQ(region->listIslandManager.size(), 5u);
  auto building = [&](int id) { return Building(id); };
  game::BaseBuilding* home = building(1);
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->IsShowing);
  EXPECT_EQ(home->level, 0);
  for (size_t i = 1; i < 5; ++i) EXPECT_FALSE(region->listIslandManager[i]->gameObject()->activeSelf()) << i;
  EXPECT_FALSE(building(6)->IsShowing) << "the brick shelter waits for the home base";

  game::UserProfileController* profile = game::DataManager::Instance()->userProfile.Get();
  const int cost = home->costToUpgrade->GetValueTypeCurrency(game::CURRENCY_TYPE::BRICK);
  auto poured = [&] { return profile->GetCurrentStoreResourceAmount(1, game::CURRENCY_TYPE::BRICK); };
  int trips = 0;
  while (home->level == 0 && trips < 8) {
    // Hunt until the pack is full or holds what the site still needs.
    while (pack->CarriedAmount(game::CURRENCY_TYPE::BRICK) < std::min(24, cost - poured())) {
      game::ZombieResource* zombie = NearestZombie();
      ASSERT_NE(zombie, nullptr);
      ASSERT_TRUE(HuntDown(zombie));
      Step(90);  // the drops become collectable and fly in
    }
    const int before = poured();
    const int carried = pack->CarriedAmount(game::CURRENCY_TYPE::BRICK);
    // Into the site's box, just off the front of the frame, and out again.
    ASSERT_TRUE(WalkTo(home->transform()->position() + glm::vec3(0.0f, 0.0f, -3.4f), 0.3f));
    ASSERT_TRUE(
        StepUntil([&] { return poured() == std::min(cost, before + carried) || home->level > 0; }, 5.0));
    ASSERT_TRUE(StepUntil([&] { return stick->isInteractive; }, 5.0)) << "input comes back after the build";
    ASSERT_TRUE(WalkTo(region->StartPoint()->position(), 1.0f));
    ++trips;
  }
  ASSERT_EQ(home->level, 1) << "built after " << trips << " trips";
  EXPECT_GE(trips, 2) << "the pack holds less than the first level";
  EXPECT_EQ(profile->GetCurrentRegionBuildingLevel(1), 1);
  EXPECT_EQ(profile->GetRegionLevel(), 0);

  EXPECT_TRUE(region->listIslandManager[1]->gameObject()->activeSelf()) << "island 1 opens";
  EXPECT_FALSE(region->listIslandManager[2]->gameObject()->activeSelf());
  for (int id : {2, 3, 6}) {
    ASSERT_NE(building(id), nullptr);
    EXPECT_TRUE(building(id)->IsShowing) << "building " << id;
    EXPECT_EQ(building(id)->level, 0) << "a construction site";
  }
  EXPECT_FALSE(building(4)->IsShowing);
  // Over the bridge onto island 1: it becomes the current island.
  ASSERT_TRUE(WalkTo(region->listIslandManager[1]->transform()->position(), 2.0f));
  EXPECT_EQ(region->GetCurrentIsland(), region->listIslandManager[1].Get());
}

// A pick-up from the scene's booster pool offered in the HUD, taken on the free board: the player
// gets its talent while it runs, with the countdown; death ends it.
TEST_F(GamePlayScenarioTest, ABoosterPickUpIsOfferedTakenAndEndedByDeath) {
  game::BoosterManager* boosters = game::BoosterManager::Instance();
  ASSERT_NE(boosters, nullptr);
  auto* hud = run->world.FindObjectOfType<game::UI_InGame>();
  ASSERT_NE(hud, nullptr);
  auto* item = manager->SpawnComponent<game::BoosterItem>(
      game::PoolEnumIndex::BOOSTER_ITEM, player->transform()->position() + glm::vec3(1, 0, 1));
  ASSERT_NE(item, nullptr);
  if (!item->isInit) item->Init();
  item->SetId(2);
  item->ShowOn();
  Step(120);  // jumped out and shrunk away
  hud->UpdateListBooster({item});
  ASSERT_FALSE(hud->listAllBoosterOnIsland.empty());
  game::UIBoosterItem* slot = hud->listAllBoosterOnIsland[0].Get();
  ASSERT_TRUE(slot && slot->gameObject()->activeInHierarchy());
  EXPECT_EQ(slot->imgBooster->sprite, "booster_double_resources");

  hud->OnClickBoosterIndex(0);
  auto* board = dynamic_cast<game::UI_WatchAdsForBooster*>(
      hud->GetBoard(game::UI_InGame::BoardIndex::WATCH_ADS_FOR_BOOSTER));
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(board->isShowing);
  EXPECT_EQ(board->txtTittle->text, "DOUBLE LOOT");
  board->SetFreeState(true);
  board->btnOnclick->Press();
  EXPECT_FALSE(board->isShowing);
  EXPECT_FALSE(item->IsOnMap());
  ASSERT_TRUE(boosters->IsThisBoosterActivating(2));
  EXPECT_EQ(pack->multipleValue, 2) << "double loot";
  Step(60 * 3 + 5);
  EXPECT_EQ(boosters->GetRemainTimeBooster(2), "ACTIVATING 56S");
  // The HUD's running row shows it with the same seconds.
  auto* running = run->world.FindObjectOfType<game::UIBoosterRunning>();
  ASSERT_NE(running, nullptr);
  ASSERT_EQ(running->ShownCount(), 1);
  EXPECT_EQ(running->IconOf(0), "booster_double_resources");
  EXPECT_EQ(running->LabelOf(0), "56s");

  player->GetHealth()->Damage(player->GetHealth()->CurrentHealth(), nullptr);
  ASSERT_TRUE(StepUntil([&] { return !boosters->IsThisBoosterActivating(2); }, 2.0)) << "death ends it";
  EXPECT_EQ(pack->multipleValue, 1);
  EXPECT_EQ(running->ShownCount(), 0) << "its badge goes with it";
}

// Quitting in the middle of a fill and starting again: the store holds every block that reached
// the site, nothing taken from the wallet is lost, and the level once built.
TEST_F(GamePlayScenarioTest, ARestartMidFillKeepsTheLevelAndWhatWasPoured) {
  game::BaseBuilding* home = Building(1);
  ASSERT_NE(home, nullptr);
  const int cost = home->costToUpgrade->GetValueTypeCurrency(game::CURRENCY_TYPE::BRICK);
  HuntBricks(8);
  const int carried = pack->CarriedAmount(game::CURRENCY_TYPE::BRICK);
  ASSERT_TRUE(WalkInto(home));
  ASSERT_TRUE(StepUntil([&] { return Poured(1) > 0; }, 5.0)) << "the first blocks arrive";
  const int booked = Poured(1);
  ASSERT_LT(booked, carried) << "still filling";

  ShutDown();
  BootGame();
  home = Building(1);
  EXPECT_EQ(home->level, 0);
  EXPECT_EQ(Poured(1), booked) << "what arrived stays booked";

  // Bricks from the wallet in flight when the game quits reach the site all the same.
  game::UserProfileController* profile = game::DataManager::Instance()->userProfile.Get();
  profile->AddCurrency(game::CURRENCY_TYPE::BRICK, 20);
  ASSERT_TRUE(WalkInto(home));
  ASSERT_TRUE(StepUntil([&] { return profile->GetCurrency(game::CURRENCY_TYPE::BRICK) == 0; }, 5.0));
  ShutDown();
  BootGame();
  profile = game::DataManager::Instance()->userProfile.Get();
  EXPECT_EQ(Poured(1), booked + 20);
  EXPECT_EQ(profile->GetCurrency(game::CURRENCY_TYPE::BRICK), 0);

  // Finished and started again: built, and island 1 open.
  home = Building(1);
  for (int trip = 0; trip < 8 && home->level == 0; ++trip) {
    HuntBricks(std::min(24, cost - Poured(1)));
    ASSERT_TRUE(WalkInto(home));
    ASSERT_TRUE(StepUntil(
        [&] {
          return stick->isInteractive &&
                 (home->level > 0 || pack->CarriedAmount(game::CURRENCY_TYPE::BRICK) == 0);
        },
        8.0));
    ASSERT_TRUE(WalkTo(game::RegionManager::Instance()->StartPoint()->position(), 1.0f));
  }
  ASSERT_EQ(home->level, 1);
  ShutDown();
  BootGame();
  EXPECT_EQ(Building(1)->level, 1);
  EXPECT_TRUE(game::RegionManager::Instance()->listIslandManager[1]->gameObject()->activeSelf());
}

// Ten game minutes from an empty profile with the local ad stand-in, played through the joystick
// and taps only: hunt, collect, pour into the sites of island 0, take the first booster that drops,
// and nothing in the log above information.
class TenMinuteSessionTest : public GamePlayScenarioTest {
 protected:
  TenMinuteSessionTest() {
    adsMode = sdk::AdsMode::Instant;
    captureLog = true;
  }
  double Now() const { return run->world.time().time; }
  void Tap(const engine::GameObject* go) {
    EXPECT_TRUE(engine::ui::PressButton(run->world, PathOf(go))) << PathOf(go);
    Step(2);
  }
  // A booster slot on the HUD: tap it, then the board's button (free, or the ad). True once one runs.
  bool TakeBooster() {
    auto* hud = run->world.FindObjectOfType<game::UI_InGame>();
    if (!hud) return false;
    for (const auto& ref : hud->listAllBoosterOnIsland) {
      game::UIBoosterItem* slot = ref.Get();
      if (!slot || !slot->gameObject()->activeInHierarchy()) continue;
      Tap(slot->gameObject());
      auto* board = dynamic_cast<game::UI_WatchAdsForBooster*>(
          hud->GetBoard(game::UI_InGame::BoardIndex::WATCH_ADS_FOR_BOOSTER));
      if (!board || !board->isShowing) return false;
      Tap(board->btnOnclick->gameObject());
      Step(30);
      break;
    }
    for (int id = 2; id <= 5; ++id)
      if (game::BoosterManager::Instance()->IsThisBoosterActivating(id)) return true;
    return false;
  }
};

TEST_F(TenMinuteSessionTest, HuntsCollectsPoursAndTakesABoosterWithAQuietLog) {
  // The first start shows the terms: agree.
  Step(120);
  auto* layers = game::UICanvasController::instance.Get();
  auto* terms = layers ? layers->GetLayer<game::UI_TermOfUse>() : nullptr;
  if (terms && terms->gameObject()->activeInHierarchy()) {
    ASSERT_TRUE(engine::ui::PressButton(run->world, PathOf(terms->gameObject()) + "/Window/ButtonAgree"));
  }
  Step(30);

  game::UserProfileController* profile = game::DataManager::Instance()->userProfile.Get();
  const glm::vec3 start = game::RegionManager::Instance()->StartPoint()->position();
  int kills = 0, collected = 0, trips = 0;
  bool boosted = false;
  while (Now() < 600.0) {
    auto* revive = game::UICanvasController::Instance()->GetLayer<game::UI_Revive>();
    if (!player->gameObject()->activeSelf() || (revive && revive->gameObject()->activeInHierarchy())) {
      // The revive screen: decline once its button shows.
      ASSERT_NE(revive, nullptr);
      ASSERT_TRUE(StepUntil([&] { return revive->btnNoThanks->gameObject()->activeInHierarchy(); }, 3.0));
      Tap(revive->btnNoThanks->gameObject());
      ASSERT_TRUE(StepUntil([&] { return player->gameObject()->activeSelf(); }, 5.0)) << "revived";
      continue;
    }
    // The revive screen still fading out covers the HUD: wait for it.
    if (auto* closing = run->world.FindObjectOfType<game::UI_Revive>();
        closing && closing->gameObject()->activeInHierarchy()) {
      Step();
      continue;
    }
    // Walking past the built home base opens its board and holds the controls: tap the cross.
    if (auto* hud = run->world.FindObjectOfType<game::UI_InGame>()) {
      auto* board = dynamic_cast<game::UI_MainBuildingUpgrade*>(
          hud->GetBoard(game::UI_InGame::BoardIndex::MAIN_UPGRADE));
      if (board && board->isShowing) {
        Tap(board->btnClose->gameObject());
        continue;
      }
    }
    if (!boosted) boosted = TakeBooster();
    // The sites of island 0 in order; once both are built, bank at the shelter.
    game::BaseBuilding* site = Building(1)->level == 0 ? Building(1) : Building(6);
    const int need =
        site->level == 0
            ? site->costToUpgrade->GetValueTypeCurrency(game::CURRENCY_TYPE::BRICK) - Poured(site->id)
            : 24;
    const int before = pack->CarriedAmount(game::CURRENCY_TYPE::BRICK);
    if (before < std::min(24, need)) {
      game::ZombieResource* zombie = NearestZombie();
      ASSERT_NE(zombie, nullptr);
      if (HuntDown(zombie)) ++kills;
      Step(90);
      collected += std::max(0, pack->CarriedAmount(game::CURRENCY_TYPE::BRICK) - before);
      continue;
    }
    // On the way the home base's board may stop the walk: the loop closes it and comes back.
    if (!WalkInto(site)) continue;
    StepUntil([&] { return pack->CarriedAmount(game::CURRENCY_TYPE::BRICK) == 0 && stick->isInteractive; },
              8.0);
    ++trips;
    WalkTo(start, 1.0f);
  }
  EXPECT_GE(kills, 20);
  EXPECT_GE(collected, 100);
  EXPECT_EQ(Building(1)->level, 1) << "the home base is built in the first minutes";
  EXPECT_GT(Poured(6) + profile->GetCurrency(game::CURRENCY_TYPE::BRICK), 0) << "poured or banked after";
  EXPECT_GE(trips, 3);
  EXPECT_TRUE(boosted) << "a booster dropped, was offered and taken";
  for (const engine::LogRecord& r : log->Records())
    EXPECT_LT(r.level, engine::LogLevel::Warning) << r.message;
}

// A save with the home base and the brick shelter built: the shelter's survivor appears at its
// spawn point and, while the salvager stands idle with its pan put away, hunts the island's brick
// zombies, picks up their bricks and banks them at its shelter.
class BuiltShelterScenarioTest : public GamePlayScenarioTest {
 protected:
  void SetUp() override {
    store.SetInt("keyLevelBuilding_R1_B1", 1);
    store.SetInt("keyLevelBuilding_R1_B6", 1);
    GamePlayScenarioTest::SetUp();
  }
};

TEST_F(BuiltShelterScenarioTest, TheShelterSurvivorHuntsBrickZombies) {
  player->SetAttackState(false);
  std::vector<game::Survivor*> survivors;
  ASSERT_TRUE(StepUntil(
      [&] {
        survivors = run->world.FindObjectsOfType<game::Survivor>();
        return !survivors.empty();
      },
      3.0));
  ASSERT_EQ(survivors.size(), 1u) << "one survivor at shelter level 1";
  game::Survivor* survivor = survivors.front();
  EXPECT_TRUE(
      StepUntil([&] { return survivor->GetBackPack()->CarriedAmount(game::CURRENCY_TYPE::BRICK) > 0; }, 60.0))
      << "the survivor brings a brick zombie down and collects its bricks";
  // Hurt by the zombies that fight back, it goes home to heal, and its load is banked.
  game::UserProfileController* profile = game::DataManager::Instance()->userProfile.Get();
  EXPECT_TRUE(StepUntil([&] { return profile->GetCurrency(game::CURRENCY_TYPE::BRICK) > 0; }, 180.0))
      << "the shelter banks the survivor's bricks into the wallet";
  EXPECT_EQ(pack->CarriedAmount(game::CURRENCY_TYPE::BRICK), 0) << "the idle salvager took nothing";
}

}  // namespace

namespace {

// The home base's board in the running game: opened through the buildings' door, it prices the
// next level, upgrades it, and a price the wallet lost meanwhile opens the not-enough popup.
TEST_F(GamePlayScenarioTest, TheHomeBaseBoardUpgradesAndRefusesAPriceNoLongerHeld) {
  game::UserProfileController* profile = game::DataManager::Instance()->userProfile.Get();
  auto* hud = run->world.FindObjectOfType<game::UI_InGame>();
  ASSERT_NE(hud, nullptr);
  profile->LevelUpCurrentRegionBuilding(1);  // built
  Step(30);
  const auto wallet = [&](game::CURRENCY_TYPE type, int amount) {
    profile->AddCurrency(type, amount - profile->GetCurrency(type));
  };
  wallet(game::CURRENCY_TYPE::BRICK, 300);
  wallet(game::CURRENCY_TYPE::COIN, 150);
  game::BuildingBoards::OpenMainUpgrade();
  auto* board =
      dynamic_cast<game::UI_MainBuildingUpgrade*>(hud->GetBoard(game::UI_InGame::BoardIndex::MAIN_UPGRADE));
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(board->isShowing);
  EXPECT_EQ(board->txtLevel->text, "LEVEL 1");
  EXPECT_EQ(board->txtCost->text, "300");
  EXPECT_FALSE(stick->isInteractive) << "input is off while the board is open";
  board->btnUpgrade->Press();
  EXPECT_EQ(profile->GetCurrentRegionBuildingLevel(1), 2);
  EXPECT_EQ(board->txtCost->text, "800");

  wallet(game::CURRENCY_TYPE::BRICK, 800);
  wallet(game::CURRENCY_TYPE::SILVER, 300);
  wallet(game::CURRENCY_TYPE::COIN, 500);
  board->ReloadButton();
  ASSERT_TRUE(board->btnUpgrade->interactable);
  wallet(game::CURRENCY_TYPE::SILVER, 100);  // traded away meanwhile
  board->btnUpgrade->Press();
  EXPECT_EQ(profile->GetCurrentRegionBuildingLevel(1), 2);
  EXPECT_EQ(profile->GetCurrency(game::CURRENCY_TYPE::BRICK), 800) << "nothing is spent";
  Step(2);
  game::UICanvasController* layers = game::UICanvasController::Instance();
  ASSERT_NE(layers, nullptr);
  EXPECT_NE(layers->GetLayer(game::UICanvasKey::NOT_ENOUGH_CURRENCY), nullptr) << "the popup opens";

  board->Close();
  EXPECT_TRUE(stick->isInteractive);
}

}  // namespace
