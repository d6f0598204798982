/*
 * Holds the loaded profile record, dataPlayer, and passes changes on to the store and the event
 * manager. Init comes first: it counts the play day, writes first-run values or pending upgrade
 * steps to the store, and then loads the record. From then on the getters answer from that record.
 * Changes to currencies, building levels and simple fields are announced after the record has
 * changed, so a listener that asks this controller gets the new value. Region getters give 0 while
 * no region is loaded.
 */
#include "game/foundation/UserProfileController.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/PlayerPrefManager.h"
#include "game/foundation/ProfileSetup.h"
#include "game/foundation/SaturatingAdd.h"
#include "game/foundation/StringHelper.h"
#include "game/foundation/TimeManager.h"
#include "game/services/AnalyticHelper.h"

namespace game {

namespace {

// Matches the task slots 0, 1 and 2 of keyChallengeAmount; UpdateBaseItem clears this many when
// the challenge changes.
constexpr int kChallengeSlots = 3;

}  // namespace

// Only a weak handle is kept, so the profile does not own the event manager, and each use tests
// Get() first. Passing null detaches it, after which changes are still made but not announced.
void UserProfileController::SetEventManager(EventManager* eventManager) {
  _eventManager = eventManager ? eventManager->handle() : engine::WeakHandle<EventManager>();
}

// Later calls return at once, so a repeated Init neither counts the day again nor reloads the
// record. The date is read one time and passed on, which keeps the day counter and the first-run
// start day equal even when midnight falls during loading.
void UserProfileController::Init(const ProfileTables& tables, EventManager* eventManager) {
  if (isInit) return;
  const int today = TimeManager::GetNow().DayOfYear();
  // Comes before Load so that the store already holds today's count when the record is filled.
  CountPlayDay(today);
  SetEventManager(eventManager);
  isInit = true;
  if (const ProfileSetup* setup = tables.setup) {
    // Copied because the tables need to live only as long as the load, while CounterPlayTime uses
    // the buckets later.
    _playTimeBuckets = setup->playTimeBuckets;
    _playTimeLastMinutes = setup->playTimeLastMinutes;
  } else {
    engine::Log::Error(
        "Profile has no setup table: no first-run values or upgrade steps now, play time is not bucketed");
  }
  Load(tables, today);
}

// Adds one play day when the stored day of the year differs from today. With 41 stored and today
// 42, the counter becomes 42 and DAY_PLAY goes from 6 to 7; another start on day 42 changes
// nothing.
void UserProfileController::CountPlayDay(int today) {
  engine::KeyValueStore& store = engine::KeyValueStore::Current();
  if (store.GetInt(StringHelper::KEY_SAVE_DAY_PLAY_COUNTER) == today) return;
  // Flushed by the day-counter write right after.
  store.SetInt(StringHelper::KEY_SAVE_DAY_PLAY_COUNTER, today);
  PlayerPrefManager::SetDataUserSimple(
      USER_DATA_BASIC::DAY_PLAY,
      SaturatingAdd(PlayerPrefManager::GetDataUserSimple(USER_DATA_BASIC::DAY_PLAY, 0), 1));
}

// Brings the store up to date first and fills the record from it last. A profile takes either the
// first-run path or the upgrade path in one start, not both.
void UserProfileController::Load(const ProfileTables& tables, int today) {
  engine::KeyValueStore& store = engine::KeyValueStore::Current();
  // Has to come before the first-run test: with every key deleted, keyFirstTimePlay reads 0 and
  // the profile is set up as new.
  if (isRemoveDataTest) {
    engine::Log::Warning("Profile test switch on: every stored key deleted");
    store.DeleteAll();
  }
  if (isInitDataTest) {
    idUser = kTestUserId;
    nameUser = kTestUserName;
    PlayerPrefManager::SetDataUserSimple(USER_DATA_BASIC::DIAMOND, kTestDiamonds);
  }

  // Without the setup table neither runs, so a later start with the table still does it.
  if (const ProfileSetup* setup = tables.setup) {
    if (store.GetInt(PlayerPrefManager::keyFirstTimePlay) == 0) {
      SetUpFirstRun(*setup, today);
    } else {
      // Steps run in table order, so when two pending steps set the same field, the later one
      // decides its value.
      for (const ProfileUpgradeStep& step : setup->upgradeSteps) {
        if (!PlayerPrefManager::IsFirstTimeUpdate(step.version)) continue;
        RunUpgradeStep(step);
        // Marked after the step has run, so a step that was cut short is still pending at the next
        // start. Repeating it stores the same values, because steps set fields and do not add to
        // them.
        PlayerPrefManager::MarkAsNotFirstTimeUpdate(step.version);
      }
    }
  }

  // Needs to stay last, since the values written above go to the store and not to the record.
  dataPlayer.LoadData(tables);
}

void UserProfileController::SetUpFirstRun(const ProfileSetup& setup, int today) {
  PlayerPrefManager::SetDataUserSimple(USER_DATA_BASIC::CURRENT_REGION, 0);
  for (int item : setup.starterItems) PlayerPrefManager::SetOwnedItem(item);
  PlayerPrefManager::SetDataUserSimple(USER_DATA_BASIC::CURRENT_HAT_WEARING, setup.starterHatId);
  PlayerPrefManager::SetDataUserSimple(USER_DATA_BASIC::CURRENT_WEAPON_ID, setup.starterWeaponId);
  PlayerPrefManager::SetDataUserSimple(USER_DATA_BASIC::DAY_OF_YEAR_START_PLAY, today);
  // Written after the starting values: if the run ends before this point, the key still reads 0
  // and the next start repeats the setup.
  engine::KeyValueStore::Current().SetInt(PlayerPrefManager::keyFirstTimePlay, 1);
  // A new player never runs an upgrade step.
  for (const ProfileUpgradeStep& step : setup.upgradeSteps)
    PlayerPrefManager::MarkAsNotFirstTimeUpdate(step.version);
}

void UserProfileController::RunUpgradeStep(const ProfileUpgradeStep& step) {
  for (const ProfileFieldValue& entry : step.setFields)
    PlayerPrefManager::SetDataUserSimple(entry.field, entry.value);
}

// ---------------------------------------------------------------- currencies and costs

int UserProfileController::GetCurrency(CURRENCY_TYPE type) const {
  return dataPlayer.GetAmountCurrency(type);
}

// A negative quantity spends, which is how UseForCost pays. An unknown currency is refused before
// the record is touched, and no event is sent for it.
void UserProfileController::AddCurrency(CURRENCY_TYPE type, int quantity) {
  if (!IsValidCurrency(type)) {
    engine::Log::Error("AddCurrency of an unknown currency, ignored: " + ToString(type));
    return;
  }
  dataPlayer.AddAmountCurrency(type, quantity);
  if (EventManager* hub = _eventManager.Get()) hub->UpdateCurrency(type);
}

// Each entry is compared with the current balance, and having exactly the price is enough. An
// empty cost list counts as affordable.
bool UserProfileController::IsEnoughForCost(const UpgradeCostData& allCost) const {
  return std::all_of(
      allCost.allCostToUpgrade.begin(), allCost.allCostToUpgrade.end(),
      [this](const CurrencyQuantityData& entry) { return GetCurrency(entry.type) >= entry.quantity; });
}

// Does not check the balance, so callers should ask IsEnoughForCost first. Each entry goes through
// AddCurrency and so sends its own currency event.
void UserProfileController::UseForCost(const UpgradeCostData& allCost) {
  for (const CurrencyQuantityData& entry : allCost.allCostToUpgrade) {
    // The lowest int has no positive counterpart and negating it would overflow, so -2147483648
    // becomes 2147483647.
    const int negated =
        entry.quantity == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -entry.quantity;
    AddCurrency(entry.type, negated);
  }
}

// ---------------------------------------------------------------- region progress

int UserProfileController::GetRegionLevel() const {
  const RegionInventory* region = dataPlayer.GetCurrentRegion();
  return region ? region->levelRegion : 0;
}

void UserProfileController::SetRegionLevel(int level) { dataPlayer.SetRegionLevel(level); }

int UserProfileController::GetRegionLevelLoot() const {
  const RegionInventory* region = dataPlayer.GetCurrentRegion();
  return region ? region->levelLoot : 0;
}

void UserProfileController::LevelUpRegionLvlLoot() {
  // Saturating, so a level already at the int maximum stays there and does not wrap to a negative
  // number.
  dataPlayer.SetRegionLevelLoot(SaturatingAdd(GetRegionLevelLoot(), 1));
}

int UserProfileController::GetRegionLevelSpeed() const {
  const RegionInventory* region = dataPlayer.GetCurrentRegion();
  return region ? region->levelSpeed : 0;
}

void UserProfileController::LevelUpRegionLvlSpeed() {
  dataPlayer.SetRegionLevelSpeed(SaturatingAdd(GetRegionLevelSpeed(), 1));
}

int UserProfileController::GetCurrentRegionBuildingLevel(int id) const {
  const RegionInventory* region = dataPlayer.GetCurrentRegion();
  return region ? region->GetLevelBuilding(id) : 0;
}

void UserProfileController::LevelUpCurrentRegionBuilding(int id) {
  if (!dataPlayer.GetCurrentRegion()) {
    engine::Log::Warning("Profile has no region loaded, ignored: LevelUpCurrentRegionBuilding");
    return;
  }
  dataPlayer.LevelUpCurrentRegionBuilding(id);
  // Read back from the record after the change, so the event carries the level actually reached.
  const int level = GetCurrentRegionBuildingLevel(id);
  // Reaching level 1 sends no building event; going from 1 to 2 is the first step that does.
  if (EventManager* hub = _eventManager.Get(); hub && level > 1) hub->UpdateBuildingLevel(id, level);
}

int UserProfileController::GetCurrentStoreResourceAmount(int id, CURRENCY_TYPE type) const {
  const RegionInventory* region = dataPlayer.GetCurrentRegion();
  return region ? region->GetCurrentCurrencyBuilding(id, type) : 0;
}

// Reads the present amount, adds to it and sets the total: 40 in store plus 15 sets 55, and a
// negative amountPlus takes away. No event is sent from here.
void UserProfileController::AddCurrentStoreResourceAmount(int id, CURRENCY_TYPE type, int amountPlus) {
  dataPlayer.SetCurrentStoreResourceAmount(
      id, type, SaturatingAdd(GetCurrentStoreResourceAmount(id, type), amountPlus));
}

// ---------------------------------------------------------------- owned items and challenges

bool UserProfileController::IsOwnedThisItem(int id) const {
  // Searches the loaded list, not the stored keys, so the answer depends on the record having been
  // loaded.
  const auto& items = dataPlayer.listAllItemContain;
  return std::find(items.begin(), items.end(), id) != items.end();
}

void UserProfileController::SetUnlockItem(int id) { dataPlayer.UnlockItem(id); }

int UserProfileController::GetAmountOfChallengeReached(int index) const {
  const auto& slots = dataPlayer.listAmountReachedChallenge;
  // An index outside the loaded slots, negative ones included, reads as no progress.
  if (index < 0 || index >= static_cast<int>(slots.size())) return 0;
  return slots[static_cast<size_t>(index)];
}

void UserProfileController::SetAmountOfChallengeReached(int index, int amount) {
  dataPlayer.SetAmountChallengeReached(index, amount);
}

// Challenge id 0 stands for no running challenge.
bool UserProfileController::IsActivatingChallenge() const { return dataPlayer.currentIdChallenge != 0; }

// ---------------------------------------------------------------- simple fields

int UserProfileController::GetBaseItem(USER_DATA_BASIC type) const {
  switch (type) {
    case USER_DATA_BASIC::DIAMOND: return dataPlayer.diamond;
    case USER_DATA_BASIC::DAY_PLAY: return dataPlayer.dayPlay;
    case USER_DATA_BASIC::CURRENT_HAT_WEARING: return dataPlayer.currentHatWearingId;
    case USER_DATA_BASIC::CURRENT_WEAPON_ID: return dataPlayer.currentWeaponid;
    case USER_DATA_BASIC::DAY_OF_YEAR_START_PLAY: return dataPlayer.dayOfYearStartPlay;
    case USER_DATA_BASIC::CURRENT_CHALLENGE_ID: return dataPlayer.currentIdChallenge;
    // Fields without a case, such as CURRENT_REGION, give 0 whatever the store holds, so a 0 from
    // here does not prove that the field is zero.
    default: return 0;
  }
}

// The meaning of quantity depends on the field: DIAMOND and DAY_PLAY add it, the other handled
// fields are replaced by it. With 50 diamonds, a quantity of 20 gives 70, while CURRENT_WEAPON_ID
// with 12 becomes 12. The variable value keeps the result, so the store receives the new total and
// not the amount added.
void UserProfileController::UpdateBaseItem(USER_DATA_BASIC rewardType, int quantity) {
  // 1. The record.
  int value = 0;
  switch (rewardType) {
    case USER_DATA_BASIC::DIAMOND:
      value = dataPlayer.diamond = SaturatingAdd(dataPlayer.diamond, quantity);
      break;
    case USER_DATA_BASIC::DAY_PLAY:
      value = dataPlayer.dayPlay = SaturatingAdd(dataPlayer.dayPlay, quantity);
      break;
    case USER_DATA_BASIC::TIME_PLAY_SAVED: value = dataPlayer.counterTimePlay = quantity; break;
    case USER_DATA_BASIC::INDEX_DAILY_GIFT: value = dataPlayer.indexDayDailyGift = quantity; break;
    case USER_DATA_BASIC::CURRENT_HAT_WEARING: value = dataPlayer.currentHatWearingId = quantity; break;
    case USER_DATA_BASIC::CURRENT_WEAPON_ID: value = dataPlayer.currentWeaponid = quantity; break;
    case USER_DATA_BASIC::DAY_OF_YEAR_START_PLAY: value = dataPlayer.dayOfYearStartPlay = quantity; break;
    case USER_DATA_BASIC::CURRENT_CHALLENGE_ID:
      value = dataPlayer.currentIdChallenge = quantity;
      // Progress belongs to the challenge being replaced, so it is cleared before the event; a
      // listener then sees the new id together with empty slots. Setting the same id again clears
      // it too.
      for (int slot = 0; slot < kChallengeSlots; ++slot) dataPlayer.SetAmountChallengeReached(slot, 0);
      break;
    default:
      // CURRENT_REGION and LAST_REGION_REACHED are not changed here and nothing is stored for
      // them; the change is still announced.
      if (EventManager* hub = _eventManager.Get()) hub->UpdateData(rewardType);
      // Leaves before the store write, as value is still 0 here and would overwrite the saved
      // region.
      return;
  }
  // 2. The event: listeners see the new value in the record before it is stored.
  if (EventManager* hub = _eventManager.Get()) hub->UpdateData(rewardType);
  // 3. The store.
  PlayerPrefManager::SetDataUserSimple(rewardType, value);
}

int UserProfileController::CounterPlayTime() const {
  // Without a setup table the bucket list stays empty and the result is _playTimeLastMinutes for
  // any play time.
  return ProfileSetup::PlayTimeMinutes(_playTimeBuckets, _playTimeLastMinutes, dataPlayer.counterTimePlay);
}

// Reports the raw seconds from the record, not the bucketed minutes of CounterPlayTime.
void UserProfileController::OnApplicationQuit() { ReportPlayTimeToAnalytics(dataPlayer.counterTimePlay); }

void UserProfileController::ReportPlayTimeToAnalytics(int secondsPlayed) {
  AnalyticHelper::LogTimePlay(secondsPlayed);
}

}  // namespace game
