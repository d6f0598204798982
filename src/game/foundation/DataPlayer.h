#pragma once

#include <string>
#include <vector>

#include "game/foundation/CurrencyType.h"
#include "game/foundation/ProfileTables.h"
#include "game/world/RegionInventory.h"

namespace game {

// The in-memory copy of the player's profile. Filled once from the key-value store by LoadData;
// afterwards every change goes through the operations below (or, for the simple fields, through
// UserProfileController), each of which changes the record and writes the store (flushed) in the
// same call, so the two never disagree.
class DataPlayer {
 public:
  std::string nameUser;
  std::string idUser;
  int diamond = 0;
  // The wallet: one amount per CURRENCY_TYPE, indexed by its value (4 entries once loaded).
  std::vector<int> listCurrency;
  int dayPlay = 0;
  int indexDayDailyGift = 0;
  int currentRegion = 0;
  int lastRegionReached = 0;
  int counterTimePlay = 0;
  int currentHatWearingId = 0;
  int currentWeaponid = 0;
  int dayOfYearStartPlay = 0;
  int currentIdChallenge = 0;
  // Regions 0 up to lastRegionReached; entry i belongs to region index i.
  std::vector<RegionInventory> listRegion;
  std::vector<int> listAllItemContain;
  // Progress of the current challenge's task slots 0, 1, 2.
  std::vector<int> listAmountReachedChallenge;
  bool isOnMusic = false;
  bool isOnSound = false;

  // Fills the whole record from the store (any earlier content is replaced). Stored region indices
  // outside the region table are clamped in memory, with a warning; the store keeps them.
  void LoadData(const ProfileTables& tables);

  // listRegion[currentRegion]; nullptr when no region is loaded (an empty region table).
  RegionInventory* GetCurrentRegion();
  const RegionInventory* GetCurrentRegion() const;

  void SetRegionLevel(int level);
  void SetRegionLevelLoot(int lvl);
  void SetRegionLevelSpeed(int lvl);
  void LevelUpCurrentRegionBuilding(int id);
  void SetCurrentStoreResourceAmount(int id, CURRENCY_TYPE type, int amount);
  // Appends (no duplicate test) and stores the owned key.
  void UnlockItem(int id);
  int GetAmountCurrency(CURRENCY_TYPE type) const;
  // May go negative; the total saturates at the int range instead of overflowing.
  void AddAmountCurrency(CURRENCY_TYPE type, int amount);
  void SetAmountChallengeReached(int index, int amount);
};

}  // namespace game
