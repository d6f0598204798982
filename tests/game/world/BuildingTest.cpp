/*
 * Checks how a building site takes its price from a visiting player, turns into a built building
 * and becomes visible when its conditions are met. Entering a site books the carried bricks and
 * the wallet's share at once, but the amounts count as poured only when their flying items land,
 * so the tests step simulated time and check at chosen moments. The last tests go through the
 * region manager, which prepares the buildings and answers cost and level lookups. The profile
 * links these parts: it holds the wallet, the poured amounts and the building levels.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/data/Assets.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeZone.h"
#include "engine/ui/Text.h"
#include "game/characters/Player.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/ProfileSetup.h"
#include "game/foundation/ProfileTables.h"
#include "game/foundation/ProfileTestFixture.h"
#include "game/foundation/UserProfileController.h"
#include "game/world/BaseBuilding.h"
#include "game/world/BuildingFixture.h"
#include "game/world/Canvas_Requirement.h"
#include "game/world/IslandManager.h"
#include "game/world/RegionManager.h"
#include "game/world/SimpleCurrencyShow.h"
#include "game/world/TriggerArea.h"
#include "sdk/AttributionEvents.h"
#include "sdk/Services.h"

namespace game {
namespace {

// A building that remembers what its kind would be told.
class RecordingBuilding : public BaseBuilding {
 public:
  // Runs the base behaviour first, as the other two overrides do, so a recorded call means the
  // base has already handled it.
  void OnCharacterEnterBuilding(engine::GameObject* player) override {
    BaseBuilding::OnCharacterEnterBuilding(player);
    entered.push_back(player);
  }
  void IsAvailableForUnlockBuilding(bool isEnough) override {
    BaseBuilding::IsAvailableForUnlockBuilding(isEnough);
    availability.push_back(isEnough);
  }
  void OnUnlockDone() override {
    BaseBuilding::OnUnlockDone();
    ++unlocks;
  }
  std::vector<engine::GameObject*> entered;
  // Takes one entry per call: true when pack and wallet together cover the price (4 + 20 against
  // 10), false when they fall short (4 + 3).
  std::vector<bool> availability;
  int unlocks = 0;
};

// The base's fixture with buildings that record what their kind is told.
class BuildingTest : public gametest::BuildingFixture {
 public:
  // Passing false for initialise leaves the building unprepared, for tests where the region
  // manager's Init has to do that work.
  RecordingBuilding* MakeBuilding(int buildingId, std::vector<BuildingLevelRequirementToShow> conditions = {},
                                  bool initialise = true) {
    return MakeBuildingOf<RecordingBuilding>(buildingId, std::move(conditions), initialise);
  }
};

TEST_F(BuildingTest, TenBricksComeFourFromThePackAndSixFromTheWalletThenTheSiteIsBuilt) {
  RecordingBuilding* home = MakeBuilding(1);
  ASSERT_EQ(home->level, 0);
  // The second argument picks the row of the requirement display; the result is the text shown, so
  // it is compared with a string.
  EXPECT_EQ(Remain(home, 0), "10");
  EXPECT_EQ(home->_triggerArea->_collider->size, glm::vec3(6.0f)) << "a site has the lock shape";
  SetWallet(CURRENCY_TYPE::BRICK, 20);
  CharacterCollectPack* pack = MakePlayer(glm::vec3(1, 0, 0), 4);

  Enter(home, pack->gameObject());
  EXPECT_EQ(pack->CarriedAmount(CURRENCY_TYPE::BRICK), 0);
  // The wallet pays only what the pack can't: 10 - 4 = 6, and 20 - 6 = 14. It is charged on entry,
  // before the first item lands.
  EXPECT_EQ(profile->GetCurrency(CURRENCY_TYPE::BRICK), 14) << "6 left the wallet";
  EXPECT_EQ(home->availability, std::vector<bool>{true});
  // Must stop the test here, because back() on an empty list is undefined.
  ASSERT_FALSE(attribution.events.empty());
  const gametest::RecordedEvent& spent = attribution.events.back();
  EXPECT_EQ(spent.name, "brick_spent");
  // The event reports pack and wallet together, 4 + 6, not the wallet's share alone.
  EXPECT_EQ(spent.values, (gametest::RecordedEvent::Values{{"value", "10"}, {"position", "BuildingHouse"}}));

  // Two items, half a second apart; each flies 1 unit at 10 units a second.
  StepSeconds(0.25f);
  // The first item needs 0.1 s for its flight and brings the pack's 4; the second has not left
  // yet.
  EXPECT_EQ(Poured(1, CURRENCY_TYPE::BRICK), 4);
  EXPECT_EQ(Remain(home, 0), "6");
  // Now at 0.75 s: the second item left at 0.5 s and landed at about 0.6 s with the wallet's 6.
  StepSeconds(0.5f);
  EXPECT_EQ(Poured(1, CURRENCY_TYPE::BRICK), 10);
  EXPECT_EQ(Remain(home, 0), "0");
  EXPECT_EQ(home->level, 0) << "the check waits half a second after the queue empties";
  StepSeconds(0.8f);  // queue empty at 1.0 s, check at 1.5 s
  EXPECT_EQ(home->level, 1);
  EXPECT_EQ(profile->GetCurrentRegionBuildingLevel(1), 1);
  EXPECT_EQ(home->_canvasRequirement.Get(), nullptr);
  // OnUnlockDone comes at the end of the animation, so the level is already 1 while unlocks is
  // still to be counted.
  StepSeconds(1.1f);  // the build animation
  EXPECT_EQ(home->unlocks, 1);
  EXPECT_EQ(home->_meshFilter->transform()->localScale(), glm::vec3(2.0f));
  EXPECT_EQ(home->_triggerArea->_collider->size, glm::vec3(3.0f)) << "built: the unlock shape";
  EXPECT_EQ(ActiveCopies(blockPool), 0) << "every item went back to its pool";

  // A built building is entered, not filled.
  Exit(home, pack->gameObject());
  Enter(home, pack->gameObject());
  // A count of 1 also shows that the first visit, made while this was still a site, was not passed
  // on as an entry.
  EXPECT_EQ(home->entered.size(), 1u);
  EXPECT_EQ(profile->GetCurrency(CURRENCY_TYPE::BRICK), 14);
}

TEST_F(BuildingTest, ReentryWhileItemsFlyNeitherChargesTwiceNorOverfillsAndBuildsOnArrival) {
  RecordingBuilding* home = MakeBuilding(1);
  SetWallet(CURRENCY_TYPE::BRICK, 20);
  // 20 units away: each flight takes two seconds, longer than the half-second check delay.
  CharacterCollectPack* pack = MakePlayer(glm::vec3(20, 0, 0), 4);

  Enter(home, pack->gameObject());
  // Both items are in the air now: they left at 0 s and 0.5 s and land at about 2.0 s and 2.5 s.
  StepSeconds(0.7f);
  Exit(home, pack->gameObject());
  Enter(home, pack->gameObject());
  EXPECT_EQ(profile->GetCurrency(CURRENCY_TYPE::BRICK), 14) << "the wallet is charged once";
  // Pending covers what is paid for but not landed, 4 + 6. Counting it against the cost is what
  // keeps the second entry from charging again.
  EXPECT_EQ(home->PendingAmount(CURRENCY_TYPE::BRICK), 10);

  StepSeconds(1.0f);  // 1.7 s: the fixed-wait check would have run and failed here
  EXPECT_EQ(home->level, 0);
  EXPECT_GT(home->ItemsInFlight(), 0);
  // Now at 3.2 s, which leaves about 0.7 s after the last landing for the check that builds.
  StepSeconds(1.5f);  // both items have arrived
  EXPECT_EQ(Poured(1, CURRENCY_TYPE::BRICK), 10) << "never more than the cost";
  EXPECT_EQ(home->PendingAmount(CURRENCY_TYPE::BRICK), 0);
  EXPECT_EQ(home->level, 1) << "built in the same visit, once everything arrived";
  StepSeconds(1.1f);
  EXPECT_EQ(home->unlocks, 1);
  EXPECT_EQ(profile->GetCurrentRegionBuildingLevel(1), 1);
}

TEST_F(BuildingTest, PartialFillShowsWhatIsMissingAndALaterVisitBuilds) {
  RecordingBuilding* home = MakeBuilding(1);
  SetWallet(CURRENCY_TYPE::BRICK, 3);
  CharacterCollectPack* pack = MakePlayer(glm::vec3(1, 0, 0), 4);

  Enter(home, pack->gameObject());
  StepSeconds(2.0f);
  // All that was available went in, 4 carried + 3 from the wallet, and it stays booked for the
  // next visit.
  EXPECT_EQ(Poured(1, CURRENCY_TYPE::BRICK), 7);
  EXPECT_EQ(profile->GetCurrency(CURRENCY_TYPE::BRICK), 0);
  EXPECT_EQ(Remain(home, 0), "3");
  EXPECT_EQ(home->level, 0);
  EXPECT_EQ(home->availability, std::vector<bool>{false});
  EXPECT_FALSE(home->IsFilling());

  Exit(home, pack->gameObject());
  // The drop lies where the player stands, so half a second is enough to pick it up. The wallet is
  // empty, so these 3 bricks alone complete 7 + 3 = 10.
  PlaceDrop(glm::vec3(1, 0, 0), static_cast<int>(CURRENCY_TYPE::BRICK), 3);
  StepSeconds(0.5f);
  Enter(home, pack->gameObject());
  StepSeconds(2.0f);
  EXPECT_EQ(Poured(1, CURRENCY_TYPE::BRICK), 10);
  EXPECT_EQ(home->level, 1);
}

TEST_F(BuildingTest, NothingCarriedAndAnEmptyWalletSendTwoEmptyItemsAndBuildNothing) {
  RecordingBuilding* shop = MakeBuilding(3);  // 5 bricks and 2 silver
  SetWallet(CURRENCY_TYPE::BRICK, 0);
  SetWallet(CURRENCY_TYPE::SILVER, 0);
  CharacterCollectPack* pack = MakePlayer(glm::vec3(1, 0, 0), 0);

  Enter(shop, pack->gameObject());
  EXPECT_EQ(shop->listAllReceivedItemBackpacks.size(), 1u) << "the first of two items is already on its way";
  EXPECT_EQ(shop->ItemsInFlight(), 1);
  const auto& events = attribution.events;
  // Both currencies of the cost are reported, even with an amount of 0. The assert guards the
  // indexing below.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "brick_spent");
  EXPECT_EQ(events[1].name, "silver_spent");
  EXPECT_EQ(events[1].values.at("value"), "0");

  StepSeconds(2.0f);
  EXPECT_EQ(Remain(shop, 0), "5");
  EXPECT_EQ(Remain(shop, 1), "2");
  EXPECT_EQ(shop->level, 0);
  // Items that carry nothing must return to the pool as well.
  EXPECT_EQ(ActiveCopies(blockPool), 0);
}

TEST_F(BuildingTest, OnlyTaggedCharactersCountAndASurvivorIsPassedToTheKindWithoutAFill) {
  RecordingBuilding* home = MakeBuilding(1);
  SetWallet(CURRENCY_TYPE::BRICK, 20);
  engine::GameObject* survivor = world.CreateGameObject("Survivor");
  // The tag is what makes the building react. No Player component or pack is added, so there is
  // nothing to fill from.
  survivor->SetTag("Player");
  survivor->AddComponent<engine::SphereCollider>();
  engine::GameObject* zombie = world.CreateGameObject("Zombie");
  zombie->AddComponent<engine::SphereCollider>();

  // The untagged object enters first, so a single recorded entry that equals the survivor proves
  // this one was ignored.
  Enter(home, zombie);
  Enter(home, survivor);
  ASSERT_EQ(home->entered.size(), 1u);
  EXPECT_EQ(home->entered[0], survivor);
  EXPECT_FALSE(home->IsFilling());
  EXPECT_EQ(profile->GetCurrency(CURRENCY_TYPE::BRICK), 20);
  EXPECT_EQ(home->currentCharacter.Get(), nullptr) << "only the player is remembered";
}

TEST_F(BuildingTest, ShowingConditionsFollowTheLevelsOfOtherBuildings) {
  RecordingBuilding* home = MakeBuilding(1);
  // The condition reads building 1 at level 2 or above.
  RecordingBuilding* trader = MakeBuilding(2, {{1, 2}});
  EXPECT_FALSE(trader->IsShowing);
  EXPECT_FALSE(trader->gameObject()->activeSelf());
  EXPECT_TRUE(home->IsShowing);

  profile->LevelUpCurrentRegionBuilding(1);  // level 1: no event, nothing re-checks
  EXPECT_FALSE(trader->gameObject()->activeSelf());
  profile->LevelUpCurrentRegionBuilding(1);  // level 2: the event reaches the home base
  EXPECT_EQ(home->level, 2);
  EXPECT_TRUE(trader->IsShowing);
  EXPECT_TRUE(trader->gameObject()->activeSelf());
  // Becoming visible does not build it: it starts as a site with its full price of 15 to pay.
  EXPECT_EQ(trader->level, 0);
  EXPECT_EQ(Remain(trader, 0), "15");
}

TEST_F(BuildingTest, RegionInitPreparesEveryBuildingOfItsIslands) {
  // Raised before the buildings exist, so Init has to read the level from the profile rather than
  // learn it from an event.
  profile->LevelUpCurrentRegionBuilding(1);
  RecordingBuilding* home = MakeBuilding(1, {}, false);
  RecordingBuilding* trader = MakeBuilding(2, {{1, 1}}, false);
  // Needs level 2 while building 1 is at 1, so it stays hidden until the level-up at the end.
  RecordingBuilding* shop = MakeBuilding(3, {{1, 2}}, false);
  regionManager->Init();
  EXPECT_EQ(home->_islandManager, island);
  EXPECT_TRUE(home->IsShowing);
  EXPECT_EQ(home->level, 1);
  EXPECT_EQ(home->_triggerArea->_collider->size, glm::vec3(3.0f));
  EXPECT_TRUE(trader->IsShowing);
  EXPECT_EQ(trader->level, 0);
  EXPECT_FALSE(shop->IsShowing);
  EXPECT_FALSE(shop->gameObject()->activeSelf());

  // The level event reaches the buildings Init prepared.
  profile->LevelUpCurrentRegionBuilding(1);
  EXPECT_EQ(home->level, 2);
  EXPECT_TRUE(shop->IsShowing);
}

TEST_F(BuildingTest, ASiteWithoutACostTakesNothingAndIsNeverBuilt) {
  RecordingBuilding* unknown = MakeBuilding(99);
  EXPECT_TRUE(unknown->IsShowing);
  // No cost entry exists for this id. That must read as "cannot be built", not as a price of zero
  // that is already paid.
  EXPECT_FALSE(unknown->costToUpgrade.has_value());
  SetWallet(CURRENCY_TYPE::BRICK, 20);
  CharacterCollectPack* pack = MakePlayer(glm::vec3(1, 0, 0), 4);
  Enter(unknown, pack->gameObject());
  // Longer than the 1.5 s a normal fill takes from this distance to its build check, so a wrong
  // fill would show.
  StepSeconds(2.0f);
  EXPECT_EQ(unknown->level, 0);
  EXPECT_EQ(pack->CarriedAmount(CURRENCY_TYPE::BRICK), 4);
  EXPECT_EQ(profile->GetCurrency(CURRENCY_TYPE::BRICK), 20);
}

TEST_F(BuildingTest, RegionLookupsAnswerFromTheTableAndSurviveLevelsOutsideIt) {
  EXPECT_EQ(regionManager->GetLootPlayerByLevel(2), 2);
  EXPECT_EQ(regionManager->GetSpeedPlayerByLevel(3), 30);
  EXPECT_EQ(regionManager->GetSpeedPlayerByLevel(9), 30) << "nearest entry, logged";
  // Out of range is clamped at both ends: 9 gives the top entry, -1 the lowest.
  EXPECT_EQ(regionManager->GetLootPlayerByLevel(-1), 0);
  ASSERT_NE(regionManager->GetHomeDataUpgrade(), nullptr);
  EXPECT_EQ(regionManager->GetHomeDataUpgrade()->id, 1);
  EXPECT_EQ(regionManager->GetUpgradeShopDataUpgrade()->id, 3);
  EXPECT_NE(regionManager->GetShelterById(6), nullptr);
  EXPECT_EQ(regionManager->GetShelterById(7), nullptr);
  // The second argument is the current level, so the top level has no next price and the result is
  // null; callers must check for it.
  EXPECT_EQ(regionManager->GetCostToUpgrade(1, 3), nullptr) << "the home base's top level";

  // With an empty table there is no nearest entry to fall back on, so costs come back null and the
  // loot lookup gives 0.
  regionManager->_regionData = {};
  EXPECT_EQ(regionManager->GetCostToUpgrade(1, 0), nullptr);
  EXPECT_EQ(regionManager->GetLootPlayerByLevel(1), 0);
}

}  // namespace
}  // namespace game
