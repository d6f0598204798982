/*
 * Fills the player's record from the key-value store and writes later changes back to it. LoadData
 * must run first: it reads the simple fields, clamps the region indices, then builds the wallet,
 * regions, owned items, settings and challenge progress from them and the tables. Region setters
 * find their target through GetCurrentRegion and do nothing but warn when it gives null. Setters
 * change memory first, then store that same value through PlayerPrefManager; none of them raises
 * an event, so telling listeners is up to the caller.
 */
#include "game/foundation/DataPlayer.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/foundation/PlayerPrefManager.h"
#include "game/foundation/SaturatingAdd.h"
#include "game/foundation/TypeSettingMusic.h"
#include "game/foundation/UserDataBasic.h"
#include "game/world/RegionData.h"

namespace game {

namespace {

// Bounds both the load loop and the index check in SetAmountChallengeReached, whose error text
// spells the range out as 0..2.
constexpr int kChallengeSlots = 3;

// Maps a field to the address of its member, which lets LoadData fill the simple fields in one
// loop. A field without a case here is not loaded.
int* FieldOf(DataPlayer& data, USER_DATA_BASIC field) {
  switch (field) {
    case USER_DATA_BASIC::DIAMOND: return &data.diamond;
    case USER_DATA_BASIC::DAY_PLAY: return &data.dayPlay;
    case USER_DATA_BASIC::TIME_PLAY_SAVED: return &data.counterTimePlay;
    case USER_DATA_BASIC::LAST_REGION_REACHED: return &data.lastRegionReached;
    case USER_DATA_BASIC::CURRENT_REGION: return &data.currentRegion;
    case USER_DATA_BASIC::INDEX_DAILY_GIFT: return &data.indexDayDailyGift;
    case USER_DATA_BASIC::CURRENT_HAT_WEARING: return &data.currentHatWearingId;
    case USER_DATA_BASIC::CURRENT_WEAPON_ID: return &data.currentWeaponid;
    case USER_DATA_BASIC::DAY_OF_YEAR_START_PLAY: return &data.dayOfYearStartPlay;
    case USER_DATA_BASIC::CURRENT_CHALLENGE_ID: return &data.currentIdChallenge;
  }
  // Reached only by a value with no case above; LoadData tests for null and skips it.
  return nullptr;
}

// Returns void, so the setters can warn and leave in a single return statement.
void WarnNoRegion(const char* operation) {
  engine::Log::Warning(std::string("Profile has no region loaded, ignored: ") + operation);
}

}  // namespace

// The order of the steps matters: the region indices read in step 1 decide how many regions step 3
// loads.
void DataPlayer::LoadData(const ProfileTables& tables) {
  // 1. Simple fields.
  for (USER_DATA_BASIC field : kAllUserDataBasic) {
    if (int* slot = FieldOf(*this, field)) *slot = PlayerPrefManager::GetDataUserSimple(field, 0);
  }

  // A damaged save must not index outside the region table; the stored values are kept, so an
  // update that adds regions finds them again.
  const int regionCount = static_cast<int>(tables.allRegion.size());
  // The clamps need at least one region: with none, lastIndex would be -1 and std::clamp has
  // undefined behaviour when its upper bound is below its lower one.
  if (regionCount > 0) {
    const int lastIndex = regionCount - 1;
    // With 5 regions lastIndex is 4, so a stored 7 becomes 4 and a stored -2 becomes 0.
    if (lastRegionReached < 0 || lastRegionReached > lastIndex) {
      engine::Log::Warning("Stored LAST_REGION_REACHED is outside the region table, clamped: " +
                           std::to_string(lastRegionReached) + " to " +
                           std::to_string(std::clamp(lastRegionReached, 0, lastIndex)));
      lastRegionReached = std::clamp(lastRegionReached, 0, lastIndex);
    }
    // Checked against the already clamped lastRegionReached, so this must come second. With
    // lastRegionReached at 4, a stored 6 becomes 4.
    if (currentRegion < 0 || currentRegion > lastRegionReached) {
      engine::Log::Warning(
          "Stored CURRENT_REGION is outside the loaded regions, clamped: " + std::to_string(currentRegion) +
          " to " + std::to_string(std::clamp(currentRegion, 0, lastRegionReached)));
      currentRegion = std::clamp(currentRegion, 0, lastRegionReached);
    }
  } else {
    engine::Log::Warning("Profile loaded without a region table: no region progress is available");
  }

  // 2. Wallet.
  listCurrency.assign(kAllCurrencyTypes.size(), 0);
  // The enum value is both the list index and the store index, so the currency values must run
  // from 0 without gaps; a larger one would write past the end of the list.
  for (CURRENCY_TYPE type : kAllCurrencyTypes) {
    const int index = static_cast<int>(type);
    listCurrency[static_cast<size_t>(index)] = PlayerPrefManager::GetQuantityCurrency(index, 0);
  }

  // 3. Regions 0 up to lastRegionReached.
  listRegion.clear();
  // The upper bound is inclusive: lastRegionReached 2 loads regions 0, 1 and 2.
  for (int i = 0; i < regionCount && i <= lastRegionReached; ++i) {
    const RegionData* table = tables.allRegion[static_cast<size_t>(i)];
    if (!table) {
      // Later regions cannot keep their index without this one.
      engine::Log::Error("Region table missing, regions from here on are not loaded: index " +
                         std::to_string(i));
      break;
    }
    // Store access uses the table's own idRegion, not the index i. RegionInventory keeps that id,
    // and the setters below write with it, so both sides must use the same one.
    const int id = table->idRegion;
    RegionInventory region(id, PlayerPrefManager::GetLevelRegion(id),
                           PlayerPrefManager::GetRegionLevelLoot(id),
                           PlayerPrefManager::GetRegionLevelSpeed(id));
    for (const BuildingData& data : table->BuildingDatas) {
      BuildingInventory building(data.id, PlayerPrefManager::GetLevelBuildingOfRegion(id, data.id));
      // Only a building still at level 0 gets a pouring record, with one entry for each currency
      // in its first level's cost. Buildings at other levels start with an empty
      // currentStoreResource.
      if (building.levelBuilding == 0) {
        if (data.listCostDataPerLevel.empty()) {
          engine::Log::Error("Building has no cost level, no pouring record loaded: region " +
                             std::to_string(id) + ", building " + std::to_string(data.id));
        } else {
          for (const CurrencyQuantityData& entry : data.listCostDataPerLevel.front().allCostToUpgrade)
            building.currentStoreResource.push_back(
                {entry.type, PlayerPrefManager::GetCurrentStoreAtBuildingOfRegion(id, data.id, entry.type)});
        }
      }
      // A building without a cost level is still added, just without a pouring record.
      region.listBuildingData.push_back(std::move(building));
    }
    listRegion.push_back(std::move(region));
  }
  // Can only happen when a missing table ended the loop early. If regions 0 and 1 were loaded and
  // currentRegion is 3, it becomes 1. With no region loaded the index stays as it is and
  // GetCurrentRegion returns null.
  if (!listRegion.empty() && currentRegion >= static_cast<int>(listRegion.size())) {
    engine::Log::Warning("CURRENT_REGION is beyond the loaded regions, clamped: " +
                         std::to_string(currentRegion));
    currentRegion = static_cast<int>(listRegion.size()) - 1;
  }

  // 4. Owned skin items, in table order.
  listAllItemContain.clear();
  // Walks the table's ids rather than the store, so an owned item that has left the table is not
  // listed.
  for (int id : tables.skinItemIds)
    if (PlayerPrefManager::GetStateOwnedItem(id)) listAllItemContain.push_back(id);

  // 5. Settings.
  isOnMusic = PlayerPrefManager::GetSettingOnMusic() == static_cast<int>(TypeSettingMusic::ON);
  // Anything other than the ON value counts as off.
  isOnSound = PlayerPrefManager::GetSettingOnSound() == static_cast<int>(TypeSettingMusic::ON);

  // 6. Challenge progress.
  listAmountReachedChallenge.clear();
  for (int slot = 0; slot < kChallengeSlots; ++slot)
    listAmountReachedChallenge.push_back(PlayerPrefManager::GetAmountChallenge(slot));
}

// The pointer refers into listRegion, so it must not be kept across LoadData, which rebuilds that
// vector.
RegionInventory* DataPlayer::GetCurrentRegion() {
  if (currentRegion < 0 || currentRegion >= static_cast<int>(listRegion.size())) return nullptr;
  return &listRegion[static_cast<size_t>(currentRegion)];
}

const RegionInventory* DataPlayer::GetCurrentRegion() const {
  if (currentRegion < 0 || currentRegion >= static_cast<int>(listRegion.size())) return nullptr;
  return &listRegion[static_cast<size_t>(currentRegion)];
}

void DataPlayer::SetRegionLevel(int level) {
  RegionInventory* region = GetCurrentRegion();
  if (!region) return WarnNoRegion("SetRegionLevel");
  region->levelRegion = level;
  PlayerPrefManager::SetLevelRegion(region->id, level);
}

void DataPlayer::SetRegionLevelLoot(int lvl) {
  RegionInventory* region = GetCurrentRegion();
  if (!region) return WarnNoRegion("SetRegionLevelLoot");
  region->levelLoot = lvl;
  PlayerPrefManager::SetRegionLevelLoot(region->id, lvl);
}

void DataPlayer::SetRegionLevelSpeed(int lvl) {
  RegionInventory* region = GetCurrentRegion();
  if (!region) return WarnNoRegion("SetRegionLevelSpeed");
  region->levelSpeed = lvl;
  PlayerPrefManager::SetRegionLevelSpeed(region->id, lvl);
}

void DataPlayer::LevelUpCurrentRegionBuilding(int id) {
  RegionInventory* region = GetCurrentRegion();
  if (!region) return WarnNoRegion("LevelUpCurrentRegionBuilding");
  // Adds one to the level held in memory, so 0 becomes 1; at the int maximum it stays there
  // instead of overflowing.
  const int level = SaturatingAdd(region->GetLevelBuilding(id), 1);
  region->SetLevelBuilding(id, level);
  PlayerPrefManager::SetLevelBuildingOfRegion(region->id, id, level);
}

// The amount is the new total for this building and currency, not a change to add.
void DataPlayer::SetCurrentStoreResourceAmount(int id, CURRENCY_TYPE type, int amount) {
  RegionInventory* region = GetCurrentRegion();
  if (!region) return WarnNoRegion("SetCurrentStoreResourceAmount");
  region->SetCurrencyStoreForBuilding(id, type, amount);
  PlayerPrefManager::SetCurrentStoreAtBuildingOfRegion(region->id, id, type, amount);
}

// The item goes to the end of the list; after the next LoadData it stands in table order instead.
void DataPlayer::UnlockItem(int id) {
  listAllItemContain.push_back(id);
  PlayerPrefManager::SetOwnedItem(id);
}

// Gives 0 for a currency outside the list, which includes any currency while the wallet is still
// empty.
int DataPlayer::GetAmountCurrency(CURRENCY_TYPE type) const {
  const int index = static_cast<int>(type);
  if (index < 0 || index >= static_cast<int>(listCurrency.size())) return 0;
  return listCurrency[static_cast<size_t>(index)];
}

// A negative amount takes away: 10 held and -3 added leaves 7. There is no check here that enough
// is held, so a caller that spends must test first.
void DataPlayer::AddAmountCurrency(CURRENCY_TYPE type, int amount) {
  const int index = static_cast<int>(type);
  if (!IsValidCurrency(type)) {
    engine::Log::Error("Currency change for an unknown currency, ignored: " + ToString(type));
    return;
  }
  // Must come before the reference below is taken, since growing the vector may move its elements.
  if (listCurrency.size() < kAllCurrencyTypes.size()) listCurrency.resize(kAllCurrencyTypes.size(), 0);
  int& held = listCurrency[static_cast<size_t>(index)];
  held = SaturatingAdd(held, amount);
  PlayerPrefManager::SetQuantityCurrency(index, held);
}

// Replaces the slot's progress with the given amount; it does not add to it.
void DataPlayer::SetAmountChallengeReached(int index, int amount) {
  if (index < 0 || index >= kChallengeSlots) {
    engine::Log::Error("Challenge slot outside 0..2, ignored: " + std::to_string(index));
    return;
  }
  if (listAmountReachedChallenge.size() < static_cast<size_t>(kChallengeSlots))
    listAmountReachedChallenge.resize(static_cast<size_t>(kChallengeSlots), 0);
  listAmountReachedChallenge[static_cast<size_t>(index)] = amount;
  PlayerPrefManager::SetAmountChallenge(index, amount);
}

}  // namespace game
