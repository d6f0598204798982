#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/data/Reflection.h"
#include "game/foundation/CurrencyType.h"
#include "game/foundation/DataPlayer.h"
#include "game/foundation/ProfileSetup.h"
#include "game/foundation/ProfileTables.h"
#include "game/foundation/UserDataBasic.h"
#include "game/world/UpgradeCostData.h"

namespace game {

class EventManager;

// The only door to the player's saved state: a component on the root object. Init counts the
// play day, prepares a first-run profile or applies pending upgrade steps (both from the tables'
// profile setup, and neither without it), and loads the record.
// Afterwards every change is applied to the record, written to the store (flushed) and, for
// currencies, simple fields and building levels above 1, announced on the event hub.
// No operation fails loudly: without a loaded region the region operations do nothing (logged)
// and the readers answer 0.
class UserProfileController : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(UserProfileController, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<UserProfileController>& t) {
    t.Field("isRemoveDataTest", &UserProfileController::isRemoveDataTest)
        .Field("isInitDataTest", &UserProfileController::isInitDataTest);
  }

  // The fixed identity the test data loader gives the profile.
  static constexpr const char* kTestUserId = "TEST_USER_0001";
  static constexpr const char* kTestUserName = "Test Player";
  static constexpr int kTestDiamonds = 10000;

  DataPlayer dataPlayer;
  std::string idUser;
  std::string nameUser;
  bool isInit = false;
  // Test switches (authored): wipe the whole store before loading; load the test data first.
  bool isRemoveDataTest = false;
  bool isInitDataTest = false;

  // Start-up, once (later calls do nothing). `eventManager` may be null: changes are then stored
  // without being announced. The service keeps a handle: once the hub is gone, changes are no
  // longer announced.
  void Init(const ProfileTables& tables, EventManager* eventManager);
  EventManager* eventManager() const { return _eventManager.Get(); }
  void SetEventManager(EventManager* eventManager);

  // ---- currencies and costs
  int GetCurrency(CURRENCY_TYPE type) const;
  // wallet[type] += quantity (may be negative), stored; then the currency event.
  void AddCurrency(CURRENCY_TYPE type, int quantity);
  // True when the wallet holds every entry's quantity (true for an empty cost).
  bool IsEnoughForCost(const UpgradeCostData& allCost) const;
  // AddCurrency of every entry's negated quantity, in order; no check.
  void UseForCost(const UpgradeCostData& allCost);

  // ---- progress of the current region
  int GetRegionLevel() const;
  void SetRegionLevel(int level);
  int GetRegionLevelLoot() const;
  void LevelUpRegionLvlLoot();
  int GetRegionLevelSpeed() const;
  void LevelUpRegionLvlSpeed();
  // 0 when the region has no such building.
  int GetCurrentRegionBuildingLevel(int id) const;
  // Level + 1, stored; a new level above 1 raises the building-level event (building it does not).
  void LevelUpCurrentRegionBuilding(int id);
  int GetCurrentStoreResourceAmount(int id, CURRENCY_TYPE type) const;
  void AddCurrentStoreResourceAmount(int id, CURRENCY_TYPE type, int amountPlus);

  // ---- owned items and challenges
  bool IsOwnedThisItem(int id) const;
  void SetUnlockItem(int id);
  int GetAmountOfChallengeReached(int index) const;
  void SetAmountOfChallengeReached(int index, int amount);
  bool IsActivatingChallenge() const;

  // ---- simple fields and time played
  // The value for DIAMOND, DAY_PLAY, CURRENT_HAT_WEARING, CURRENT_WEAPON_ID, DAY_OF_YEAR_START_PLAY
  // and CURRENT_CHALLENGE_ID; 0 for the others (play time is dataPlayer.counterTimePlay).
  int GetBaseItem(USER_DATA_BASIC type) const;
  // Changes the record, raises the profile-field event, then stores the field (flushed).
  // CURRENT_REGION and LAST_REGION_REACHED cannot be changed this way (logged, nothing happens).
  void UpdateBaseItem(USER_DATA_BASIC rewardType, int quantity);
  // Play time bucket in minutes, from the profile setup's buckets (5, 10, 15, 20 or 30 as
  // authored); 0 when Init had no setup table.
  int CounterPlayTime() const;

  void OnApplicationQuit() override;

 private:
  void CountPlayDay(int today);
  void Load(const ProfileTables& tables, int today);
  void SetUpFirstRun(const ProfileSetup& setup, int today);
  void RunUpgradeStep(const ProfileUpgradeStep& step);
  // The analytics play-time report on quit. The analytics service is not part of the game yet:
  // when it is, it is called from here with the total seconds played.
  void ReportPlayTimeToAnalytics(int secondsPlayed);

  engine::WeakHandle<EventManager> _eventManager;
  // Copied from the setup table at Init.
  std::vector<PlayTimeBucket> _playTimeBuckets;
  int _playTimeLastMinutes = 0;
};

}  // namespace game
