/*
 * Follows a resource through a character's pack: a scan claims a drop, the drop flies in and
 * becomes a block in a slot, and the block is later poured into a building, scattered and taken
 * back, or banked in the player's wallet. The checks hold the pack's views of its load against
 * each other, namely the amounts by currency, the blocks and the slot counter. Amounts count only
 * when a flight has ended, so the tests step the world between placing and checking. Banking also
 * needs a store, a clock and a registered data manager, hooked up before use and unhooked
 * afterwards.
 */
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeZone.h"
#include "game/characters/BackpackPourTarget.h"
#include "game/characters/ItemFixture.h"
#include "game/characters/LootBonusable.h"
#include "game/features/challenges/ChallengeProgress.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/ProfileTables.h"
#include "game/foundation/UserProfileController.h"

namespace game {
namespace {

using gametest::ItemFixture;

class BackpackTest : public ItemFixture {};

// A building that keeps what it is handed.
class KeepingTarget : public BackpackPourTarget {
 public:
  // Keeps the pointers in the order of handing over and does not send the blocks back to the pool,
  // so tests can still look at them afterwards.
  void AddItemBackPackToUnlock(ItemBackpack* block) override { received.push_back(block); }
  std::vector<ItemBackpack*> received;
};

// A slot number splits into column, row and layer. With 3 columns, 4 rows and 2 layers, slot 23 is
// column 2, row 3 (23 / 3 = 7, 7 % 4 = 3) and layer 1 (23 / 12), which gives (1, 1, -3). Slot 27
// wraps to 27 - 24 = 3, the start of the second row.
TEST_F(BackpackTest, SlotGridCentresRowsStacksLayersAndWrapsAfterMaxSlot) {
  CharacterCollectPack* pack = MakePack(glm::vec3(0), 3, 4, 2);
  // 3 long, 4 wide and 2 high make the 24 slots.
  EXPECT_EQ(pack->maxSlot, 24);
  struct Case {
    int slot;
    glm::vec3 position;
  };
  const Case cases[] = {{0, {-1, 0, 0}},  {2, {1, 0, 0}},   {3, {-1, 0, -1}}, {11, {1, 0, -3}},
                        {12, {-1, 1, 0}}, {23, {1, 1, -3}}, {24, {-1, 0, 0}}, {27, {-1, 0, -1}}};
  for (const Case& c : cases) EXPECT_EQ(pack->SlotPosition(c.slot), c.position) << "slot " << c.slot;

  // Spacing scales each axis; an even row is centred between slots.
  pack->maxLength = 2;
  // Two columns 0.5 apart lie at -0.25 and 0.25. A layer now holds 2 * 4 = 8 slots, so slot 8 is
  // the first one of the second layer, at height 0.3.
  pack->sizeLength = 0.5f;
  pack->sizeHeight = 0.3f;
  pack->sizeWidth = 0.4f;
  EXPECT_EQ(pack->SlotPosition(1), glm::vec3(0.25f, 0, 0));
  EXPECT_EQ(pack->SlotPosition(2), glm::vec3(-0.25f, 0, -0.4f));
  EXPECT_EQ(pack->SlotPosition(8), glm::vec3(-0.25f, 0.3f, 0));
}

// The three drops lie at distances 0, 3 and 3.2 and separate the two conditions: at 0.7 s even the
// one at the pack's feet is too young, and later only the farthest stays behind.
TEST_F(BackpackTest, DropIsClaimedOnlyAfterItsLandingDelayAndWithinReach) {
  CharacterCollectPack* pack = MakePack(glm::vec3(0));
  ItemDrop* onTop = ShowDrop(glm::vec3(0));
  ItemDrop* atEdge = ShowDrop(glm::vec3(0, 0, 3.0f));
  ItemDrop* outside = ShowDrop(glm::vec3(3.2f, 0, 0));
  // No jump: the drops stay where the case needs them.
  onTop->transform()->SetPosition(glm::vec3(0));
  atEdge->transform()->SetPosition(glm::vec3(0, 0, 3.0f));
  outside->transform()->SetPosition(glm::vec3(3.2f, 0, 0));
  // With the jump off, the drops lie still, so the distances set above hold for the whole test.
  for (ItemDrop* drop : {onTop, atEdge, outside}) drop->GetComponent<DropSimulator>()->isSimulateJump = false;
  StepSeconds(0.7f);
  EXPECT_FALSE(onTop->isEnable);
  EXPECT_TRUE(pack->dicStoreItem.empty());

  StepSeconds(0.45f);  // past 0.8 s and at least one scan later
  EXPECT_TRUE(outside->isEnable) << "out of reach, stays collectable";
  // The farthest flight takes 3 / 10 = 0.3 s, so half a second is enough for both to arrive and be
  // counted.
  StepSeconds(0.5f);  // the flights of 3 units at 10 units a second
  EXPECT_EQ(pack->CarriedAmount(CURRENCY_TYPE::BRICK), 2);
  EXPECT_EQ(pack->CounterMaxSlot, 2);
  EXPECT_FALSE(onTop->gameObject()->activeSelf());
  EXPECT_FALSE(atEdge->gameObject()->activeSelf());
  // A claimed drop leaves the shared list of living drops; if it stayed, a later scan could find
  // it again.
  ASSERT_EQ(ItemDrop::listAllLivingItemDrop.size(), 1u);
  EXPECT_EQ(ItemDrop::listAllLivingItemDrop[0].Get(), outside);
}

// The bonus is added before the multiplication: (5 + 2) * 2 = 14 for the first drop and (1 + 2) *
// 2 = 6 for the second. The other order would give 12 and 4.
TEST_F(BackpackTest, PickUpStoresBonusTimesMultipleAndStacksABlock) {
  CharacterCollectPack* pack = MakePack(glm::vec3(0));
  pack->gameObject()->AddComponent<LootBonusable>()->SetAmountBonus(2);
  pack->SetMultipleValue(2);
  std::vector<std::pair<CURRENCY_TYPE, int>> raised;
  auto sub =
      pack->OnCollectResource.Subscribe([&](CURRENCY_TYPE t, int total) { raised.emplace_back(t, total); });

  PlaceDrop(glm::vec3(1, 0, 0), 3, 5);
  // The first drop must have landed before the second is placed, or the order of the blocks and
  // events would not be fixed.
  StepSeconds(0.5f);
  PlaceDrop(glm::vec3(0, 0, 1), 3, 1);
  StepSeconds(0.5f);

  EXPECT_EQ(pack->CarriedAmount(CURRENCY_TYPE::GOLD), 14 + 6);
  ASSERT_EQ(raised.size(), 2u);
  EXPECT_EQ(raised[0], std::make_pair(CURRENCY_TYPE::GOLD, 14));
  // The event carries the new total for the currency, 14 + 6 = 20, and not the 6 that were just
  // picked up.
  EXPECT_EQ(raised[1], std::make_pair(CURRENCY_TYPE::GOLD, 20));
  const std::vector<ItemBackpack*> blocks = pack->AllBlocks();
  ASSERT_EQ(blocks.size(), 2u);
  // Newest on top; each block sits in the slot that was free when it arrived.
  EXPECT_EQ(blocks[0]->Quantity, 6);
  EXPECT_EQ(blocks[1]->Quantity, 14);
  EXPECT_EQ(blocks[1]->transform()->parent(), pack->backpackPos.Get());
  EXPECT_EQ(blocks[1]->transform()->localPosition(), pack->SlotPosition(0));
  EXPECT_EQ(blocks[0]->transform()->localPosition(), pack->SlotPosition(1));
  EXPECT_EQ(blocks[0]->baseColor, ItemDropMeshData::Current()->GetMeshDataById(3)->baseColor);
}

// Capacity is looked at before a scan and not between its drops. With two slots and one of them
// taken, three drops in reach are all claimed and the counter reaches 4; from then on the pack is
// full and claims nothing.
TEST_F(BackpackTest, OneScanClaimsEveryDropInReachEvenPastCapacityThenStops) {
  CharacterCollectPack* pack = MakePack(glm::vec3(0), 2, 1, 1);  // two slots
  PlaceDrop(glm::vec3(0.5f, 0, 0));
  StepSeconds(0.3f);
  ASSERT_EQ(pack->CounterMaxSlot, 1);

  for (int i = 0; i < 3; ++i) PlaceDrop(glm::vec3(0, 0, 0.5f + 0.1f * static_cast<float>(i)));
  StepSeconds(0.3f);
  EXPECT_EQ(pack->CounterMaxSlot, 4) << "all three claimed in one scan";
  EXPECT_TRUE(pack->IsFull());
  // Blocks past capacity wrap: the third lies on the first slot, the fourth on the second.
  EXPECT_EQ(pack->AllBlocks()[1]->transform()->localPosition(), pack->SlotPosition(0));
  // Blocks are listed newest first, so index 0 is the fourth block. Its slot 3 wraps to 3 - 2 = 1.
  EXPECT_EQ(pack->AllBlocks()[0]->transform()->localPosition(), pack->SlotPosition(1));

  ItemDrop* late = PlaceDrop(glm::vec3(0.2f, 0, 0));
  StepSeconds(0.5f);
  EXPECT_TRUE(late->isEnable) << "a full pack claims nothing";
  EXPECT_EQ(pack->CounterMaxSlot, 4);
}

// Both packs are one unit from the drop, so distance cannot decide. The pack made first claims it,
// and a claimed drop is no longer there for the second.
TEST_F(BackpackTest, FirstPackInProcessingOrderWinsADropBothReach) {
  CharacterCollectPack* first = MakePack(glm::vec3(-1, 0, 0));
  CharacterCollectPack* second = MakePack(glm::vec3(1, 0, 0));
  PlaceDrop(glm::vec3(0));
  StepSeconds(0.5f);
  EXPECT_EQ(first->CarriedAmount(CURRENCY_TYPE::BRICK), 1);
  EXPECT_EQ(second->CarriedAmount(CURRENCY_TYPE::BRICK), 0);
}

TEST_F(BackpackTest, LimitedPackIgnoresOtherCurrencies) {
  CharacterCollectPack* pack = MakePack(glm::vec3(0));
  pack->SetSpecifyType(CURRENCY_TYPE::SILVER);
  // Setting the same currency twice must leave a single entry in the list.
  pack->SetSpecifyType(CURRENCY_TYPE::SILVER);
  EXPECT_EQ(pack->GetAllType().size(), 1u);
  ItemDrop* brick = PlaceDrop(glm::vec3(1, 0, 0), 1);
  ItemDrop* gold = PlaceDrop(glm::vec3(0, 0, 1), 3);
  // All three drops lie one unit away, so only the currency can explain why the brick and the gold
  // are left.
  PlaceDrop(glm::vec3(-1, 0, 0), 2, 4);
  StepSeconds(0.5f);
  EXPECT_EQ(pack->CarriedAmount(CURRENCY_TYPE::SILVER), 4);
  EXPECT_TRUE(brick->isEnable);
  EXPECT_TRUE(gold->isEnable);
}

// Health is looked at when the drop arrives, not only when it is claimed. The drop is used up and
// no block is made, so neither pool has an active copy left.
TEST_F(BackpackTest, DropArrivingAtADeadCharacterIsLost) {
  CharacterCollectPack* pack = MakePack(glm::vec3(0), 3, 4, 2, true);
  PlaceDrop(glm::vec3(2, 0, 0));
  StepSeconds(0.25f);  // claimed at the 0.2 s scan, in flight
  // The flight of 2 units takes 0.2 s. At 0.25 s the drop, claimed at 0.2 s, is still under way,
  // so the character dies before it arrives.
  pack->GetComponent<Health>()->currentHealth = 0;
  StepSeconds(0.5f);
  EXPECT_TRUE(pack->dicStoreItem.empty());
  EXPECT_EQ(ActiveCopies(dropPool), 0);
  EXPECT_EQ(ActiveCopies(blockPool), 0);
}

// After the three pick-ups the pack holds silver 1, brick 5 and silver 2, from the bottom up.
// Pouring returns what was really handed over and has to keep the amounts, the block quantities
// and the slot counter in step.
TEST_F(BackpackTest, PouringHandsExactlyTheNeedSplittingTheLastBlockAndKeepsTheRestOnTheBack) {
  CharacterCollectPack* pack = MakePack(glm::vec3(0));
  PlaceDrop(glm::vec3(0.5f, 0, 0), 2, 1);  // silver first: map order
  StepSeconds(0.4f);
  PlaceDrop(glm::vec3(0.5f, 0, 0), 1, 5);
  StepSeconds(0.4f);
  PlaceDrop(glm::vec3(0.5f, 0, 0), 2, 2);
  StepSeconds(0.4f);
  ASSERT_EQ(pack->CounterMaxSlot, 3);
  // The last entry in a currency's list is its topmost block. It is remembered here to show that a
  // split leaves this very block on the back.
  ItemBackpack* brickBlock = pack->dicStoreItemInstance.Find(CURRENCY_TYPE::BRICK)->back().Get();

  KeepingTarget building;
  EXPECT_EQ(pack->GetMaxAmountOfResourceType(CURRENCY_TYPE::GOLD, 10, &building), 0) << "never carried";
  // Need 3 out of a block of 5: a block of 3 goes, the block of 2 stays where it was.
  EXPECT_EQ(pack->GetMaxAmountOfResourceType(CURRENCY_TYPE::BRICK, 3, &building), 3);
  ASSERT_EQ(building.received.size(), 1u);
  EXPECT_EQ(building.received[0]->Quantity, 3);
  EXPECT_EQ(building.received[0]->id, static_cast<int>(CURRENCY_TYPE::BRICK));
  // The part handed over is a new block; the old one only has its quantity lowered from 5 to 2.
  EXPECT_NE(building.received[0], brickBlock);
  EXPECT_NE(building.received[0]->transform()->parent(), pack->backpackPos.Get()) << "off the back";
  EXPECT_EQ(pack->CarriedAmount(CURRENCY_TYPE::BRICK), 2);
  ASSERT_EQ(pack->dicStoreItemInstance.Find(CURRENCY_TYPE::BRICK)->size(), 1u);
  EXPECT_EQ(brickBlock->Quantity, 2);
  EXPECT_EQ(brickBlock->transform()->parent(), pack->backpackPos.Get());
  // A split frees no slot, so the counter stays at 3. It drops to 2 only when a whole silver block
  // leaves below.
  EXPECT_EQ(pack->CounterMaxSlot, 3);

  // Whole blocks from the top first, then the split: need 2 of silver 1 (bottom) + 2 (top).
  EXPECT_EQ(pack->GetMaxAmountOfResourceType(CURRENCY_TYPE::SILVER, 2, &building), 2);
  ASSERT_EQ(building.received.size(), 2u);
  EXPECT_EQ(building.received[1]->Quantity, 2);
  EXPECT_EQ(building.received[1]->transform()->parent(), nullptr);
  EXPECT_EQ(pack->CarriedAmount(CURRENCY_TYPE::SILVER), 1);

  // The blocks left are re-laid from slot 0, newest first; each still holds what it counts.
  const std::vector<ItemBackpack*> left = pack->AllBlocks();
  ASSERT_EQ(left.size(), 2u);
  int total = 0;
  for (std::size_t i = 0; i < left.size(); ++i) {
    EXPECT_EQ(left[i]->transform()->localPosition(), pack->SlotPosition(static_cast<int>(i)));
    total += left[i]->Quantity;
  }
  // Two bricks and one silver are left, so both sides come to 3. A difference would mean that the
  // amounts and the blocks had drifted apart.
  EXPECT_EQ(total, pack->CarriedAmount(CURRENCY_TYPE::BRICK) + pack->CarriedAmount(CURRENCY_TYPE::SILVER));
  EXPECT_EQ(pack->CounterMaxSlot, 2);
}

TEST_F(BackpackTest, DeathScattersBlocksPaidReviveTakesThemBackFreeReviveEmpties) {
  CharacterCollectPack* pack = MakePack(glm::vec3(0));
  // Even turns place a brick and odd ones a coin, five of each, so the scatter and the return are
  // tried on a mixed load.
  for (int i = 0; i < 10; ++i) PlaceDrop(glm::vec3(0.2f, 0, 0), i % 2 == 0 ? 1 : 0, 1);
  StepSeconds(0.4f);
  ASSERT_EQ(pack->CounterMaxSlot, 10);
  const std::vector<ItemBackpack*> before = pack->AllBlocks();

  // The blocks leave the back but stay in the books, which is why the amount is still 5 afterwards
  // and the pack can take them up again.
  pack->DropAllButNotClear();
  StepSeconds(1.0f);
  for (ItemBackpack* block : before) {
    EXPECT_EQ(block->transform()->parent(), nullptr);
    EXPECT_NEAR(block->transform()->position().y, 0.1f, 1e-4f) << "on the ground";
  }
  EXPECT_EQ(pack->CarriedAmount(CURRENCY_TYPE::BRICK), 5);

  pack->SaveAllCurrency();
  const std::vector<ItemBackpack*> after = pack->AllBlocks();
  // The same block objects in the same order, not new ones with equal contents.
  EXPECT_EQ(after, before);
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i]->transform()->parent(), pack->backpackPos.Get());
    EXPECT_EQ(after[i]->transform()->localPosition(), pack->SlotPosition(static_cast<int>(i)));
  }
  EXPECT_EQ(pack->CarriedAmount(CURRENCY_TYPE::COIN), 5);

  // Unlike the scatter, this forgets the amounts, sets the counter to zero and returns each block
  // to the pool.
  pack->ClearBackPack();
  EXPECT_TRUE(pack->dicStoreItem.empty());
  EXPECT_EQ(pack->CounterMaxSlot, 0);
  EXPECT_EQ(ActiveCopies(blockPool), 0);
}

TEST_F(BackpackTest, FullPackPulsesRedAndRestsWhenNoLongerFull) {
  CharacterCollectPack* pack = MakePack(glm::vec3(0), 2, 1, 1);
  PlaceDrop(glm::vec3(0.2f, 0, 0));
  PlaceDrop(glm::vec3(0, 0, 0.2f));
  StepSeconds(0.3f);
  ASSERT_TRUE(pack->IsFull());
  // Of the two blocks the older one is at index 1. Pouring takes from the top, so this one is
  // still on the back when the pack is no longer full.
  ItemBackpack* oldest = pack->AllBlocks().at(1);
  // Reads the colour that is set on the renderer now. The block's baseColor is the resting colour
  // it is compared with.
  auto color = [oldest] {
    engine::MaterialPropertyBlock b;
    oldest->model().meshRenderer()->GetPropertyBlock(b);
    return b.GetColor(ShaderPropertyCached::colorProperty);
  };
  bool sawRed = false;
  // The pulse rises and falls, so each of the 80 frames is sampled; a single look could fall on a
  // moment near the resting colour.
  for (int i = 0; i < 80; ++i) {
    world.Step(kFrame);
    if (color().r > oldest->baseColor.r + 0.2f) sawRed = true;
  }
  EXPECT_TRUE(sawRed);
  KeepingTarget building;
  // Pouring one brick leaves one block in two slots, which ends the full state and must bring the
  // colour back exactly.
  pack->GetMaxAmountOfResourceType(CURRENCY_TYPE::BRICK, 1, &building);
  StepSeconds(0.2f);
  EXPECT_EQ(color(), oldest->baseColor);
}

// Banking needs the profile service, reached through the root object.
class BankingTest : public ItemFixture {
 public:
  // The store and the clock are made current before the profile is initialized, and the manager is
  // registered last, when its profile is in place.
  BankingTest()
      : clock(engine::DateTime(2026, 3, 15, 3, 0, 0, engine::DateTimeKind::Utc),
              engine::TimeZone::FixedOffset(0)) {
    engine::KeyValueStore::SetCurrent(&store);
    engine::Clock::SetCurrent(&clock);
    engine::GameObject* root = world.CreateGameObject("Root");
    root->SetActive(false);  // only its fields are used
    profile = root->AddComponent<UserProfileController>();
    profile->Init(ProfileTables{}, nullptr);
    DataManager* manager = root->AddComponent<DataManager>();
    manager->userProfile = profile;
    DataManager::Register(manager);
  }
  // The global pointers lead to members of this fixture. They are reset in the destructor's body,
  // before those members are destroyed.
  ~BankingTest() override {
    DataManager::Register(nullptr);
    engine::KeyValueStore::SetCurrent(nullptr);
    engine::Clock::SetCurrent(nullptr);
  }

  engine::KeyValueStore store;
  engine::TestClock clock;
  UserProfileController* profile = nullptr;
};

// Paying and showing are separate: the wallet is credited and the pack emptied within the call,
// and the blocks fly to the shelter afterwards only for show. An interrupted flight can therefore
// cost the player nothing.
TEST_F(BankingTest, BankingPaysTheWalletAtOnceThenFliesEveryBlockToTheShelter) {
  CharacterCollectPack* pack = MakePack(glm::vec3(0));
  PlaceDrop(glm::vec3(0.3f, 0, 0), 1, 5);
  PlaceDrop(glm::vec3(0.3f, 0, 0), 3, 2);
  PlaceDrop(glm::vec3(0.3f, 0, 0), 1, 1);
  StepSeconds(0.4f);
  // Pouring 3 bricks hands over the block of 1 and 2 split off the block of 5, which keeps 3.
  KeepingTarget building;
  pack->GetMaxAmountOfResourceType(CURRENCY_TYPE::BRICK, 3, &building);
  ASSERT_EQ(pack->CarriedAmount(CURRENCY_TYPE::BRICK), 3);

  profile->dataPlayer.currentIdChallenge = 1;
  std::vector<std::pair<ChallengeType, int>> reports;
  auto sub =
      ChallengeProgress::OnAddAmount.Subscribe([&](ChallengeType t, int n) { reports.emplace_back(t, n); });
  // The starting balances are read and not assumed to be zero, so the checks measure only what
  // banking adds.
  const int bricks = profile->GetCurrency(CURRENCY_TYPE::BRICK);
  const int gold = profile->GetCurrency(CURRENCY_TYPE::GOLD);
  // Taken before banking, because the pack lets go of its blocks during the call and could not
  // name them later.
  const std::vector<ItemBackpack*> blocks = pack->AllBlocks();
  ASSERT_EQ(blocks.size(), 2u);

  engine::GameObject* shelter = world.CreateGameObject("Shelter");
  shelter->transform()->SetPosition(glm::vec3(4, 0, 0));
  pack->GetAllResource(shelter->transform());
  EXPECT_EQ(profile->GetCurrency(CURRENCY_TYPE::BRICK), bricks + 3)
      << "the rest of the split block is banked";
  EXPECT_EQ(profile->GetCurrency(CURRENCY_TYPE::GOLD), gold + 2);
  EXPECT_TRUE(pack->dicStoreItem.empty());
  EXPECT_EQ(pack->CounterMaxSlot, 0);
  // Bricks come before gold. The 3 bricks are reported once, toward all resources, while the 2
  // gold count twice: toward gold and toward all resources.
  const std::vector<std::pair<ChallengeType, int>> expected = {{ChallengeType::ACHIEVE_ALL_RESOURCE, 3},
                                                               {ChallengeType::ACHIEVE_GOLD, 2},
                                                               {ChallengeType::ACHIEVE_ALL_RESOURCE, 2}};
  EXPECT_EQ(reports, expected);

  // One block leaves per frame; each returns to the pool when it reaches the shelter.
  world.Step(kFrame);
  EXPECT_EQ(blocks[0]->transform()->parent(), nullptr);
  StepSeconds(1.0f);
  for (ItemBackpack* block : blocks) EXPECT_FALSE(block->gameObject()->activeSelf());

  // An empty pack banks nothing more and changes nothing.
  pack->GetAllResource(shelter->transform());
  EXPECT_EQ(profile->GetCurrency(CURRENCY_TYPE::BRICK), bricks + 3);
}

}  // namespace
}  // namespace game
