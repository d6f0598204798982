/*
 * Reads and writes the player's saved integers in the current key-value store, building most keys
 * by filling a format constant with ids or names. Progress setters go through SetIntFlushed and
 * are saved at once, while the music, sound and update-version setters only change the store and
 * rely on a later Save. A getter and its setter must use the same format with the arguments in the
 * same order, or the written value is not found again.
 */
#include "game/foundation/PlayerPrefManager.h"

#include "engine/store/KeyValueStore.h"
#include "game/foundation/StringFormat.h"

namespace game {

namespace {

// Looked up on each call instead of being kept, so a change of the current store takes effect at
// once.
engine::KeyValueStore& Store() { return engine::KeyValueStore::Current(); }

// A flushed write: the value reaches storage now (Save logs its own failure and keeps the value).
void SetIntFlushed(const std::string& key, int value) {
  // SetInt has to come first, because Save writes out what the store holds at that moment. Each
  // call saves once, so a loop of setters saves on every pass.
  Store().SetInt(key, value);
  Store().Save();
}

}  // namespace

int PlayerPrefManager::GetDataUserSimple(USER_DATA_BASIC field, int defaultValue) {
  // The member name is part of the key, so renaming a USER_DATA_BASIC member orphans its saved
  // value.
  return Store().GetInt(StringFormat::Format(keyDataUserSimple, field), defaultValue);
}

void PlayerPrefManager::SetDataUserSimple(USER_DATA_BASIC field, int amount) {
  SetIntFlushed(StringFormat::Format(keyDataUserSimple, field), amount);
}

int PlayerPrefManager::GetQuantityCurrency(int index, int defaultValue) {
  // Index 2 reads "keyQuantityCurrency_2"; the caller's default comes back when that key is
  // missing.
  return Store().GetInt(StringFormat::Format(keyQuantityCurrency, index), defaultValue);
}

void PlayerPrefManager::SetQuantityCurrency(int index, int quantity) {
  SetIntFlushed(StringFormat::Format(keyQuantityCurrency, index), quantity);
}

int PlayerPrefManager::GetLevelRegion(int id) {
  return Store().GetInt(StringFormat::Format(keyRegionId, id));
}

void PlayerPrefManager::SetLevelRegion(int id, int level) {
  SetIntFlushed(StringFormat::Format(keyRegionId, id), level);
}

int PlayerPrefManager::GetRegionLevelLoot(int id) {
  return Store().GetInt(StringFormat::Format(keyRegionLoot, id));
}

void PlayerPrefManager::SetRegionLevelLoot(int id, int level) {
  SetIntFlushed(StringFormat::Format(keyRegionLoot, id), level);
}

int PlayerPrefManager::GetRegionLevelSpeed(int id) {
  return Store().GetInt(StringFormat::Format(keyRegionSpeed, id));
}

void PlayerPrefManager::SetRegionLevelSpeed(int id, int level) {
  SetIntFlushed(StringFormat::Format(keyRegionSpeed, id), level);
}

int PlayerPrefManager::GetLevelBuildingOfRegion(int idRegion, int idBuilding) {
  // Region 1, building 4 gives "keyLevelBuilding_R1_B4"; swapping the ids would address another
  // building.
  return Store().GetInt(StringFormat::Format(keyLevelBuilding, idRegion, idBuilding));
}

void PlayerPrefManager::SetLevelBuildingOfRegion(int idRegion, int idBuilding, int level) {
  SetIntFlushed(StringFormat::Format(keyLevelBuilding, idRegion, idBuilding), level);
}

int PlayerPrefManager::GetCurrentStoreAtBuildingOfRegion(int idRegion, int idBuilding, CURRENCY_TYPE type) {
  // The type is part of the key, so each building keeps a separate amount per currency.
  return Store().GetInt(StringFormat::Format(keySaveCurrentStoreBuilding, idRegion, idBuilding, type));
}

void PlayerPrefManager::SetCurrentStoreAtBuildingOfRegion(int idRegion, int idBuilding, CURRENCY_TYPE type,
                                                          int amount) {
  SetIntFlushed(StringFormat::Format(keySaveCurrentStoreBuilding, idRegion, idBuilding, type), amount);
}

int PlayerPrefManager::GetSettingOnMusic() { return Store().GetInt(keySettingMusic); }

void PlayerPrefManager::SetSettingMusic(TypeSettingMusic type) {
  Store().SetInt(keySettingMusic, static_cast<int>(type));
}

int PlayerPrefManager::GetSettingOnSound() { return Store().GetInt(keySettingSound); }

void PlayerPrefManager::SetSettingSound(TypeSettingMusic type) {
  Store().SetInt(keySettingSound, static_cast<int>(type));
}

bool PlayerPrefManager::IsFirstTimeUpdate(const std::string& version) {
  // The default of 1 makes a version that was never stored count as pending.
  return Store().GetInt(StringFormat::Format(keyFirstTimeUpdateGame, version), 1) == 1;
}

void PlayerPrefManager::MarkAsNotFirstTimeUpdate(const std::string& version) {
  // Without a later Save this mark may be lost, and the version then reads as pending again.
  Store().SetInt(StringFormat::Format(keyFirstTimeUpdateGame, version), 0);
}

bool PlayerPrefManager::GetStateOwnedItem(int id) {
  // Only presence is tested, so even a stored 0 would count as owned.
  return Store().HasKey(StringFormat::Format(keyItemOwned, id));
}

void PlayerPrefManager::SetOwnedItem(int id) { SetIntFlushed(StringFormat::Format(keyItemOwned, id), 1); }

int PlayerPrefManager::GetAmountChallenge(int index) {
  return Store().GetInt(StringFormat::Format(keyChallengeAmount, index));
}

void PlayerPrefManager::SetAmountChallenge(int index, int amount) {
  SetIntFlushed(StringFormat::Format(keyChallengeAmount, index), amount);
}

}  // namespace game
