#include "game/foundation/DataShopController.h"

namespace game {

const RegionData* DataShopController::GetRegion(int index) const {
  if (index < 0 || index >= static_cast<int>(allRegion.size())) return nullptr;
  return allRegion[static_cast<size_t>(index)].Get();
}

ProfileTables DataShopController::MakeProfileTables() const {
  ProfileTables tables;
  tables.allRegion.reserve(allRegion.size());
  for (const auto& region : allRegion) tables.allRegion.push_back(region.Get());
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
  return true;
}

}  // namespace game
