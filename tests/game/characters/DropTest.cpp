/*
 * Checks how damage turns into item drops, how a shown drop jumps and becomes collectable, and how
 * an id picks its mesh record. The dummy built here releases its drops from the fixture's pool, so
 * the number of active copies in that pool tells how many drops a hit burst. Time moves only when
 * a test steps the world, which makes the frame counts exact.
 */
#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "game/characters/DropItemOnDamage.h"
#include "game/characters/ItemFixture.h"

namespace game {
namespace {

using gametest::ItemFixture;

class DropTest : public ItemFixture {
 public:
  // A damageable dummy at `at` that bursts `amountItem` gold drops per full 100 points.
  Health* MakeDummy(const glm::vec3& at, int amountItem) {
    engine::GameObject* dummy = world.CreateGameObject("Dummy");
    // Switched off while its fields are filled and on again last, so activation finds health, pool
    // and currency already in place.
    dummy->SetActive(false);
    dummy->transform()->SetPosition(at);
    auto* health = dummy->AddComponent<Health>();
    // Far above the 349 points dealt below, so the dummy outlives its hits.
    health->maxHealth = health->currentHealth = 10000;
    auto* drops = dummy->AddComponent<DropItemOnDamage>();
    drops->health = health;
    drops->miniPool = dropPool;
    drops->amountItem = amountItem;
    drops->SetIdCurrency(static_cast<int>(CURRENCY_TYPE::GOLD));
    drops->SetQuantity(4);
    dummy->SetActive(true);
    world.Step(kFrame);  // its first frame: it starts listening
    return health;
  }
};

TEST_F(DropTest, EveryFullHundredOfOneHitBurstsAmountItemDrops) {
  struct Case {
    int damage;
    int drops;
  };
  // Whole hundreds count: 250 holds two, 2 × 3 = 6 drops, while 199 holds one and gives 3.
  const Case cases[] = {{99, 0}, {100, 3}, {199, 3}, {250, 6}, {0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(DropItemOnDamage::DropsForDamage(c.damage, 3), c.drops) << c.damage;
  }

  Health* dummy = MakeDummy(glm::vec3(5, 0, 5), 3);
  dummy->Damage(99, nullptr);
  EXPECT_EQ(ActiveCopies(dropPool), 0);
  // Hits are not added up: 99 and 250 together would hold three hundreds and give 9 drops, but the
  // 250 alone gives 6.
  dummy->Damage(250, nullptr);
  ASSERT_EQ(ActiveCopies(dropPool), 6);
  for (const auto& clone : dropPool->cloneList) {
    auto* drop = clone->gameObject()->GetComponent<ItemDrop>();
    EXPECT_EQ(drop->idItem, static_cast<int>(CURRENCY_TYPE::GOLD));
    EXPECT_EQ(drop->Quantity(), 4);
    EXPECT_EQ(drop->transform()->position(), glm::vec3(5, 0, 5));
  }
}

TEST_F(DropTest, JumpLandsOnTheGroundWithinTwoUnitsAndBecomesCollectableAt0_8s) {
  ItemDrop* drop = ShowDrop(glm::vec3(1, 2, 3));
  int landings = 0;
  auto* simulator = drop->GetComponent<DropSimulator>();
  simulator->OnJumpDone = [&] { ++landings; };
  EXPECT_TRUE(simulator->isSimulateJump);

  int frames = 0;
  // The cap of 200 frames ends the loop if the drop stays locked, so the test fails instead of
  // hanging.
  while (!drop->isEnable && frames < 200) {
    world.Step(kFrame);
    ++frames;
  }
  EXPECT_EQ(frames, 48) << "0.8 s at 60 fps";
  ASSERT_EQ(ItemDrop::listAllLivingItemDrop.size(), 1u);
  StepSeconds(1.0f);
  EXPECT_FALSE(simulator->isSimulateJump);
  EXPECT_EQ(landings, 1);
  const glm::vec3 p = drop->transform()->position();
  EXPECT_FLOAT_EQ(p.y, 2.1f);
  EXPECT_LE(glm::distance(glm::vec2(p.x, p.z), glm::vec2(1, 3)), 2.0f + 1e-4f);
}

TEST_F(DropTest, MeshTableLooksUpTheFirstMatchAndFallsBackToTheFirstRecord) {
  ItemDropMeshData table;
  table.listMappingMeshItemDropWithId.resize(3);
  table.listMappingMeshItemDropWithId[0].id = 0;
  table.listMappingMeshItemDropWithId[1].id = 2;
  table.listMappingMeshItemDropWithId[2].id = 2;
  // Two records carry id 2, so the addresses are compared to tell which one was returned.
  EXPECT_EQ(table.GetMeshDataById(2), &table.listMappingMeshItemDropWithId[1]);
  EXPECT_EQ(table.GetMeshDataById(7), &table.listMappingMeshItemDropWithId[0]);
}

}  // namespace
}  // namespace game
