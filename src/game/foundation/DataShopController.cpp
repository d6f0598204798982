/*
 * Looks up region tables, gathers what the profile load needs, and checks the container when it is
 * loaded. OnLoaded goes from presence to content: references are tested for null first, then the
 * ids that point from one table into another. It stops at the first problem, leaving its text in
 * error.
 */
#include "game/foundation/DataShopController.h"

#include <tuple>

namespace game {

const RegionData* DataShopController::GetRegion(int index) const {
  // With 3 regions, 0 to 2 are valid and -1 or 3 give nullptr. The negative test must precede the
  // cast to size_t, which would turn -1 into a huge index.
  if (index < 0 || index >= static_cast<int>(allRegion.size())) return nullptr;
  return allRegion[static_cast<size_t>(index)].Get();
}

ProfileTables DataShopController::MakeProfileTables() const {
  ProfileTables tables;
  tables.allRegion.reserve(allRegion.size());
  // Entries are never skipped, even null ones, so positions keep matching region indices.
  for (const auto& region : allRegion) tables.allRegion.push_back(region.Get());
  if (const SkinShopData* skins = skinShopData.Get()) tables.skinItemIds = skins->AllItemIds();
  tables.setup = profileSetup.Get();
  return tables;
}

bool DataShopController::OnLoaded(std::string& error) {
  if (allRegion.empty()) {
    error = "allRegion is empty: the game needs at least the first region's table";
    return false;
  }
  for (size_t i = 0; i < allRegion.size(); ++i) {
    if (!allRegion[i]) {
      error = "allRegion/" + std::to_string(i) + " is null: every region index needs its table";
      return false;
    }
  }
  if (!skinShopData) {
    error = "skinShopData is null: the profile and the shops need the skin item table";
    return false;
  }
  if (!challengeData) {
    error = "challengeData is null: the challenge chain needs its table";
    return false;
  }
  if (!profileSetup) {
    error = "profileSetup is null: a new profile needs its starter items and upgrade steps";
    return false;
  }
  // Dereferences profileSetup and skinShopData, so it must stay below their null checks.
  for (int id : profileSetup->starterItems) {
    if (!skinShopData->GetItemById(id)) {
      error = "profileSetup starts the player with item " + std::to_string(id) +
              ", which is not in the skin table";
      return false;
    }
  }
  // Only the kind is compared here: a starterHatId of 7 that names a weapon is refused, while an
  // id the skin table lacks passes this step.
  for (const auto& [name, id, type] :
       {std::tuple<const char*, int, ItemType>{"starterHatId", profileSetup->starterHatId, ItemType::HAT},
        std::tuple<const char*, int, ItemType>{"starterWeaponId", profileSetup->starterWeaponId,
                                               ItemType::WEAPON}}) {
    const SkinShopItem* item = skinShopData->GetItemById(id);
    if (item && item->type != type) {
      error = std::string("profileSetup ") + name + " " + std::to_string(id) + " is a " +
              (item->type == ItemType::HAT ? "hat" : "weapon") + " in the skin table";
      return false;
    }
  }
  // An empty challenge list passes.
  for (const ChallengeTask& row : challengeData->challengeTasks) {
    if (!skinShopData->GetItemById(row.rewardIdItem)) {
      error = "challenge " + std::to_string(row.id) + " rewards item " + std::to_string(row.rewardIdItem) +
              ", which is not in the skin table";
      return false;
    }
  }
  return true;
}

}  // namespace game
