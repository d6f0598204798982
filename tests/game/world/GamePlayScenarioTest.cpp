#include <optional>

#include <gtest/gtest.h>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioWorld.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiWorld.h"
#include "game/GameBoot.h"
#include "game/GameTypes.h"
#include "game/boosters/BoosterItem.h"
#include "game/boosters/BoosterManager.h"
#include "game/boosters/UIBoosterItem.h"
#include "game/boosters/UI_WatchAdsForBooster.h"
#include "game/characters/CharacterCollectPack.h"
#include "game/characters/CharacterMovementController.h"
#include "game/characters/CharacterUseWeapon.h"
#include "game/characters/Health.h"
#include "game/characters/ItemBackpack.h"
#include "game/characters/Player.h"
#include "game/characters/TrainingDummy.h"
#include "game/screens/UI_InGame.h"
#include "game/world/GameManager.h"
#include "game/world/PoolEnumIndex.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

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
    run.emplace();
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
  void TearDown() override {
    run.reset();
    engine::Assets::Clear();
    engine::Clock::SetCurrent(nullptr);
    engine::KeyValueStore::SetCurrent(nullptr);
    engine::AudioBackend::SetCurrent(nullptr);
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

  // Walks by dragging the on-screen joystick toward the point until the player is within `near`.
  bool WalkTo(const glm::vec3& to, float near) {
    engine::PointerEventData e;
    e.position = glm::vec2(540, 500);
    stick->OnPointerDown(e);
    const bool arrived = StepUntil(
        [&] {
          const glm::vec3 d = to - player->transform()->position();
          if (glm::length(glm::vec2(d.x, d.z)) <= near) return true;
          const glm::vec2 dir = glm::normalize(glm::vec2(d.x, d.z));
          e.position = glm::vec2(540, 500) + dir * stick->MaxRange;
          stick->OnDrag(e);
          return false;
        },
        20.0);
    stick->OnEndDrag(e);
    stick->OnPointerUp(e);
    return arrived;
  }

  game::TrainingDummy* Dummy(const char* name) {
    engine::GameObject* go = run->world.Find(name);
    return go ? go->GetComponent<game::TrainingDummy>() : nullptr;
  }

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
  EXPECT_NEAR(player->transform()->position().z, -4.0f, 0.01f) << "placed at the region's start point";
  EXPECT_FLOAT_EQ(player->agent()->speed, 3.0f) << "speed level 0";

  // Walk up to the first dummy and let the pan do its work.
  game::TrainingDummy* first = Dummy("Dummy (1)");
  ASSERT_NE(first, nullptr);
  const glm::vec3 firstAt = first->transform()->position();
  ASSERT_TRUE(WalkTo(firstAt, 1.5f));
  const glm::vec3 stoppedAt = player->transform()->position();
  Step(10);
  EXPECT_LT(glm::distance(stoppedAt, player->transform()->position()), 0.2f) << "releasing stops the player";
  ASSERT_TRUE(StepUntil([&] { return !first->gameObject()->activeSelf(); }, 10.0)) << "the dummy falls";

  // Its drops jump out and, once collectable, fly into the backpack as blocks on the back.
  ASSERT_TRUE(StepUntil([&] { return pack->CarriedAmount(game::CURRENCY_TYPE::BRICK) >= 6; }, 5.0));
  Step(60);
  const auto blocks = pack->AllBlocks();
  ASSERT_FALSE(blocks.empty());
  for (const game::ItemBackpack* b : blocks) {
    EXPECT_TRUE(b->gameObject()->activeInHierarchy());
    EXPECT_EQ(b->transform()->parent(), pack->backpackPos.Get());
  }

  // The next dummy hits back; with the pan put away the player goes down.
  player->SetAttackState(false);
  game::TrainingDummy* second = Dummy("Dummy (2)");
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(WalkTo(second->transform()->position(), 1.0f));
  ASSERT_TRUE(StepUntil([&] { return !player->gameObject()->activeSelf(); }, 20.0)) << "the player dies";
  EXPECT_FALSE(stick->isInteractive) << "no input while dead";

  // Without a revive screen the driver revives without the ad: the pack is empty.
  ASSERT_TRUE(StepUntil([&] { return player->gameObject()->activeSelf(); }, 5.0));
  EXPECT_TRUE(stick->isInteractive);
  EXPECT_EQ(player->GetHealth()->CurrentHealth(), player->GetHealth()->MaxHealth());
  EXPECT_EQ(pack->CarriedAmount(game::CURRENCY_TYPE::BRICK), 0);
  EXPECT_TRUE(pack->AllBlocks().empty());

  // Fill the pack again from the third dummy, die, and revive paid by an ad: the stacks come back.
  player->SetAttackState(true);
  game::TrainingDummy* third = Dummy("Dummy (3)");
  ASSERT_NE(third, nullptr);
  ASSERT_TRUE(WalkTo(third->transform()->position(), 1.5f));
  ASSERT_TRUE(StepUntil([&] { return !third->gameObject()->activeSelf(); }, 10.0));
  ASSERT_TRUE(StepUntil([&] { return pack->CarriedAmount(game::CURRENCY_TYPE::BRICK) >= 6; }, 5.0));
  Step(60);
  const int beforeDeath = pack->CarriedAmount(game::CURRENCY_TYPE::BRICK);
  const size_t blocksBefore = pack->AllBlocks().size();
  EXPECT_GT(beforeDeath, 0);
  manager->autoReviveSeconds = -1.0f;
  player->GetHealth()->Damage(player->GetHealth()->CurrentHealth(), second->gameObject());
  ASSERT_TRUE(StepUntil([&] { return !player->gameObject()->activeSelf(); }, 5.0));
  manager->ReviveCharacter(true);
  Step();
  EXPECT_TRUE(player->gameObject()->activeSelf());
  EXPECT_EQ(pack->CarriedAmount(game::CURRENCY_TYPE::BRICK), beforeDeath);
  ASSERT_EQ(pack->AllBlocks().size(), blocksBefore);
  for (const game::ItemBackpack* b : pack->AllBlocks())
    EXPECT_EQ(b->transform()->parent(), pack->backpackPos.Get()) << "back on the player's back";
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

  player->GetHealth()->Damage(player->GetHealth()->CurrentHealth(), nullptr);
  ASSERT_TRUE(StepUntil([&] { return !boosters->IsThisBoosterActivating(2); }, 2.0)) << "death ends it";
  EXPECT_EQ(pack->multipleValue, 1);
}

}  // namespace
