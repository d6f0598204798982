#pragma once

#include <string>

#include "game/foundation/CurrencyType.h"
#include "game/foundation/TypeSettingMusic.h"
#include "game/foundation/UserDataBasic.h"

namespace game {

// The stored keys of the player profile, on engine::KeyValueStore::Current(). The formats below
// are the exact key texts; {0}, {1}, {2} are filled with StringFormat (numbers in decimal,
// enumeration values as their member name). Writes marked "flushed" call Save() right after.
// Missing keys read as 0 unless said otherwise.
class PlayerPrefManager {
 public:
  // {0}: the currency as a number 0..3.
  static constexpr const char* keyQuantityCurrency = "keyQuantityCurrency_{0}";
  // {0}: the USER_DATA_BASIC member name.
  static constexpr const char* keyDataUserSimple = "keyDataUser{0}";
  static constexpr const char* keySettingMusic = "keySettingMusic";
  static constexpr const char* keySettingSound = "keySettingSound";
  // 1 once the first-run setup has been done.
  static constexpr const char* keyFirstTimePlay = "KeyFirstTimePlayGame";
  // {0}: the version of a profile upgrade step (ProfileSetup); 0 = done, missing or 1 = pending.
  static constexpr const char* keyFirstTimeUpdateGame = "KeyFirstTimeUpdate{0}";
  // {0}: region id.
  static constexpr const char* keyRegionId = "keyRegionId_{0}";
  static constexpr const char* keyRegionLoot = "keyRegionLoot_{0}";
  static constexpr const char* keyRegionSpeed = "keyRegionSpeed_{0}";
  // {0}: region id, {1}: building id.
  static constexpr const char* keyLevelBuilding = "keyLevelBuilding_R{0}_B{1}";
  // {0}: region id, {1}: building id, {2}: CURRENCY_TYPE member name.
  static constexpr const char* keySaveCurrentStoreBuilding = "keySaveCurrentStoreBuilding_R{0}_B{1}_Y{2}";
  // {0}: skin item id; only the key's presence counts.
  static constexpr const char* keyItemOwned = "keyItemOwned_Id_{0}";
  // {0}: task slot 0, 1 or 2 of the current challenge.
  static constexpr const char* keyChallengeAmount = "keyChallengeAmount_{0}";

  // Flushed writes.
  static int GetDataUserSimple(USER_DATA_BASIC field, int defaultValue);
  static void SetDataUserSimple(USER_DATA_BASIC field, int amount);
  static int GetQuantityCurrency(int index, int defaultValue);
  static void SetQuantityCurrency(int index, int quantity);
  static int GetLevelRegion(int id);
  static void SetLevelRegion(int id, int level);
  static int GetRegionLevelLoot(int id);
  static void SetRegionLevelLoot(int id, int level);
  static int GetRegionLevelSpeed(int id);
  static void SetRegionLevelSpeed(int id, int level);
  static int GetLevelBuildingOfRegion(int idRegion, int idBuilding);
  static void SetLevelBuildingOfRegion(int idRegion, int idBuilding, int level);
  static int GetCurrentStoreAtBuildingOfRegion(int idRegion, int idBuilding, CURRENCY_TYPE type);
  static void SetCurrentStoreAtBuildingOfRegion(int idRegion, int idBuilding, CURRENCY_TYPE type, int amount);

  // Not flushed.
  static int GetSettingOnMusic();
  static void SetSettingMusic(TypeSettingMusic type);
  static int GetSettingOnSound();
  static void SetSettingSound(TypeSettingMusic type);
  // True while "KeyFirstTimeUpdate{version}" is missing or holds 1.
  static bool IsFirstTimeUpdate(const std::string& version);
  static void MarkAsNotFirstTimeUpdate(const std::string& version);

  // Flushed writes.
  static bool GetStateOwnedItem(int id);
  static void SetOwnedItem(int id);
  static int GetAmountChallenge(int index);
  static void SetAmountChallenge(int index, int amount);
};

}  // namespace game
